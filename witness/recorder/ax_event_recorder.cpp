#include "witness/recorder/ax_event_recorder.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

#include "platform/accessibility/client/ax_observer.hpp"
#include "platform/accessibility/session/bus_folder.hpp"
#include "platform/foundation/main_loop.hpp"
#include "witness/recorder/ax_event_capture.hpp"

namespace quorbelui::witness::AXEventRecorder {
namespace {

foundation::LoopDuration recordingSpan(double value) {
  return std::chrono::duration_cast<foundation::LoopDuration>(std::chrono::duration<double>(value));
}

// The capture outlives the call while events it was sent still wait on the loop; closed, it takes none.
struct RecordingSession {
  AXEventCapture capture;
  bool open = true;
};

}  // namespace

double recordingDuration(double requested) {
  return std::isnan(requested) ? shortestDuration : std::clamp(requested, shortestDuration, longestDuration);
}

std::vector<std::string> record(long pid, double duration) {
  const double clamped = recordingDuration(duration);
  foundation::MainLoop& loop = foundation::MainLoop::main();
  const foundation::LoopTime deadline = loop.now() + recordingSpan(clamped);
  const std::filesystem::path folder = platform::accessibility::busFolderPath();
  auto session = std::make_shared<RecordingSession>(RecordingSession{AXEventCapture(folder, pid)});
  {
    platform::accessibility::AxObserver observer(folder, pid, loop,
                                                 [session](const platform::accessibility::BusEvent& event) {
                                                   if (session->open) session->capture.take(event);
                                                 });
    // An application that cannot be watched gives no events; the call still lasts.
    observer.start();
    while (loop.now() < deadline) loop.runFor(std::min(recordingSpan(loopSlice), deadline - loop.now()));
    session->open = false;
  }
  return compileEvents(session->capture.events());
}

}  // namespace quorbelui::witness::AXEventRecorder
