// One synthetic input on recognised text, then a watch of the window until
// what recognition reads there settles, judged as findings.

#include <algorithm>
#include <array>

#include "platform/accessibility/client/bus_element_source.hpp"
#include "witness/vision/vision_inspector.hpp"
#include "witness/vision/vision_watch.hpp"

namespace quorbelui::witness {
namespace {

struct ActionSpec {
  std::string_view name;
  bool needsValue;
};

constexpr std::array<ActionSpec, 8> kActions{{{"click", false},
                                              {"double-click", false},
                                              {"right-click", false},
                                              {"hover", false},
                                              {"drag", true},
                                              {"type", true},
                                              {"key", true},
                                              {"click-and-type", true}}};

const ActionSpec& checkedAction(const VisionInspector::ActRequest& request) {
  auto spec = std::find_if(kActions.begin(), kActions.end(),
                           [&](const ActionSpec& s) { return s.name == request.action; });
  if (spec == kActions.end()) throw VisionFailure::unsupportedAction(request.action);
  if (spec->needsValue && (!request.value || request.value->empty()))
    throw VisionFailure::missingActionValue(request.action);
  return *spec;
}

}  // namespace

VisionInspector::Inspection VisionInspector::observe(const WindowInfo& window) const {
  for (const WindowInfo& current : capture_.windows(window.ownerPID))
    if (current.windowID == window.windowID) return inspectWindow(current, false);
  throw WindowCapture::Failure::captureFailed(WindowCapture::Failure::windowGone(window.windowID));
}

VisionInspector::ActOutcome VisionInspector::act(const ActRequest& request, foundation::MainLoop& loop,
                                                 foundation::CancellationToken token) const {
  Inspection before = inspect(request.pid, request.windowIndex, false);
  const WindowInfo& window = before.capture.window;
  NativeInput input = NativeInput::onBus(folder_, request.pid, static_cast<std::int64_t>(window.windowID));
  const ActionSpec& spec = checkedAction(request);
  // The window may move when its application comes to the front: points are taken from where it is afterwards.
  WindowInfo placed = window;
  if (request.activate) {
    platform::accessibility::BusElementSource(folder_).activate(request.pid);
    pauseOrCancel(loop, activationPause, token);
    for (const WindowInfo& current : capture_.windows(request.pid))
      if (current.windowID == window.windowID) placed = current;
  }
  auto target = [&] { return resolveWindowPoint(request.path, request.targetText, before.tree, placed); };
  const std::string value = request.value.value_or(std::string());
  if (spec.name == "click") input.click(target(), request.pid);
  if (spec.name == "double-click") input.doubleClick(target(), request.pid);
  if (spec.name == "right-click") input.rightClick(target(), request.pid);
  if (spec.name == "hover") input.hover(target(), request.pid);
  if (spec.name == "drag") {
    NativeInput::Point from = target();
    input.drag(from, resolveWindowPoint(value, std::nullopt, before.tree, placed), request.pid);
  }
  if (spec.name == "type") input.type(value, request.pid);
  if (spec.name == "key") input.key(KeyChord::parse(value), request.pid);
  if (spec.name == "click-and-type") {
    input.click(target(), request.pid);
    pauseOrCancel(loop, typingPause, token);
    input.type(value, request.pid);
  }

  VisionObservation beforeObservation{before.tree, before.capture.raster};
  VisionWatchResult watched = watchUntilSettled(
      beforeObservation,
      [&] {
        Inspection seen = observe(window);
        return VisionObservation{std::move(seen.tree), std::move(seen.capture.raster)};
      },
      request.expectText, request.timeout, loop, token);
  std::vector<Finding> findings = judgeVisionOutcome(beforeObservation, watched, request.expectText);
  return {std::move(before.tree), std::move(watched.after.tree), std::move(findings)};
}

}  // namespace quorbelui::witness
