#include "witness/host/running_host.hpp"

#include <algorithm>
#include <chrono>
#include <optional>
#include <system_error>
#include <thread>

#include <unistd.h>

#include "platform/accessibility/session/bus_folder.hpp"
#include "platform/accessibility/shell/host_lifeline.hpp"
#include "platform/foundation/main_loop.hpp"
#include "witness/host/witness_host_error.hpp"
#include "witness/launcher/bus_child.hpp"

namespace quorbelui::witness {
namespace {

// Beyond the host's lifetime the reaper no longer waits for it to end by itself.
constexpr double kHostReapMargin = 10;

foundation::LoopDuration hostLoopSpan(double seconds) {
  return std::chrono::duration_cast<foundation::LoopDuration>(std::chrono::duration<double>(seconds));
}

bool hostHasExited(guardian::GuardedProcess& child) {
  try {
    return child.status().has_value();
  } catch (const guardian::GuardedProcess::Failure&) {
    return true;
  }
}

}  // namespace

void runLoopFor(double seconds) { foundation::MainLoop::main().runFor(hostLoopSpan(seconds)); }

foundation::LoopTime loopDeadlineIn(double seconds) {
  return foundation::MainLoop::main().now() + hostLoopSpan(std::clamp(seconds, 0.0, 1e9));
}

bool loopDeadlinePassed(foundation::LoopTime deadline) { return foundation::MainLoop::main().now() >= deadline; }

RunningHost::RunningHost(const std::filesystem::path& executable, const std::vector<std::string>& arguments,
                         double readyTimeout, double lifetime)
    : folder_(platform::accessibility::busFolderPath()), source_(folder_), reader_(source_), lifetime_(lifetime) {
  const std::map<std::string, std::string> environment{
      {platform::accessibility::HostLifeline::parentVariable, std::to_string(::getpid())}};
  try {
    child_ = spawnOnBus(executable, arguments, environment, folder_);
  } catch (const guardian::GuardedProcess::Failure& failure) {
    throw WitnessHostError::launchFailed(spawnFailureText(failure));
  }
  pid_ = child_->processIdentifier();
  try {
    waitUntilReadable(readyTimeout);
  } catch (...) {
    end();
    throw;
  }
}

void RunningHost::waitUntilReadable(double readyTimeout) {
  const foundation::LoopTime deadline = loopDeadlineIn(readyTimeout);
  // The host counts as seen once it answers on the bus; until then a missing
  // window, or a socket not yet made, is only its absence.
  std::optional<AXReader::Failure> lastNoWindow;
  while (!loopDeadlinePassed(deadline) && !hostHasExited(*child_)) {
    try {
      reader_.readSurface(pid_, Surface::window(0));
      return;
    } catch (const AXReader::Failure& failure) {
      if (failure.errorCase() != AXReader::Failure::Case::noWindow &&
          failure.errorCase() != AXReader::Failure::Case::processUnreachable)
        throw;
      if (source_.hello(pid_).ok()) lastNoWindow = failure;
    }
    runLoopFor(readyPoll);
  }
  if (lastNoWindow && !hostHasExited(*child_)) throw *lastNoWindow;
  throw WitnessHostError::neverAppeared();
}

SemanticNode RunningHost::readWindow(AXReader::ReadOptions options) {
  return reader_.readTree(pid_, Surface::window(0), options);
}

void RunningHost::end() {
  if (!child_) return;
  child_->requestTermination();
  const double wait = lifetime_ + kHostReapMargin;
  try {
    std::thread([child = std::move(child_), wait] { child->waitForExitEvent(wait); }).detach();
  } catch (const std::system_error&) {
    // Without a thread the host was reaped at once, when the lambda holding it went.
  }
}

}  // namespace quorbelui::witness
