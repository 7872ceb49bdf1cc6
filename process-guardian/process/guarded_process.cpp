#include "process-guardian/process/guarded_process.hpp"

#include <cmath>

namespace quorbelui::guardian {

std::unique_ptr<GuardedProcess> GuardedProcess::spawn(const LaunchRequest& request) {
  return std::make_unique<GuardedProcess>(OwnedCommandProcess::launchThroughGuardian(request));
}

GuardedProcess::GuardedProcess(GuardianLaunch launch)
    : guardian_(std::move(launch.guardian)),
      child_(std::move(launch.target)),
      lifetime_(launch.lifeline),
      exitSource_(child_->processIdentifier(), [this] { lifetime_.close(); }),
      pid_(child_->processIdentifier()) {
  // An exit before the watch began would go unnoticed by it.
  try {
    if (child_->peekExit(false, false)) lifetime_.close();
  } catch (const Failure&) {
    lifetime_.close();
  }
}

GuardedProcess::~GuardedProcess() {
  std::lock_guard guard(completedCodeLock_);
  try {
    finishLocked(0);
  } catch (const std::exception&) {
  }
}

std::optional<std::int32_t> GuardedProcess::status() {
  std::lock_guard guard(completedCodeLock_);
  if (completedCode_) return completedCode_;
  if (auto code = child_->peekExit(false, false)) {
    lifetime_.close();
    return code;
  }
  if (guardian_->peekExit(false, false)) {
    lifetime_.close();
    // The target's exit closes the lifeline and the guardian then ends by
    // itself: a target that exited since the first look is no failure.
    if (auto code = child_->peekExit(false, false)) return code;
    throw Failure::guardianUnavailable();
  }
  return std::nullopt;
}

bool GuardedProcess::waitForExitEvent(double timeout) { return child_->waitForExitEvent(timeout); }

void GuardedProcess::requestTermination() {
  std::lock_guard guard(completedCodeLock_);
  if (!completedCode_) child_->terminate();
}

std::int32_t GuardedProcess::stop(double grace) {
  if (!(grace >= 0) || std::isinf(grace)) throw Failure::invalidLaunch();
  std::lock_guard guard(completedCodeLock_);
  if (completedCode_) return *completedCode_;
  child_->terminate();
  if (grace > 0) child_->waitForExit(grace);
  return finishLocked(0);
}

std::int32_t GuardedProcess::finish(double guardianGrace) {
  std::lock_guard guard(completedCodeLock_);
  return finishLocked(guardianGrace);
}

std::int32_t GuardedProcess::finishLocked(double guardianGrace) {
  if (completedCode_) return *completedCode_;
  lifetime_.close();
  exitSource_.cancel();
  guardian_->stopGuardian(guardianGrace);
  child_->sweepSession();
  child_->awaitExitAndReap();
  auto code = child_->peekExit(false, false);
  if (!code) throw Failure::guardianCleanupTimeout();
  completedCode_ = code;
  return *code;
}

}  // namespace quorbelui::guardian
