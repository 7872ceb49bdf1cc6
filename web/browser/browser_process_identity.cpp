#include "web/browser/browser_process_identity.hpp"

#include <csignal>

#include "process-guardian/process/guarded_process.hpp"
#include "process-guardian/process/owned_command_failure.hpp"

namespace quorbelui::web {
namespace {

constexpr double kKillGuardianGrace = 0;
constexpr double kSettleGuardianGrace = 2;

}  // namespace

LaunchedBrowserProcess::LaunchedBrowserProcess(std::unique_ptr<guardian::GuardedProcess> process)
    : process_(std::move(process)) {}

LaunchedBrowserProcess::~LaunchedBrowserProcess() = default;

bool LaunchedBrowserProcess::isRunning() {
  try {
    return !process_->status().has_value();
  } catch (const std::exception&) {
    return false;
  }
}

void LaunchedBrowserProcess::send(int signal) {
  switch (signal) {
    case SIGTERM: process_->requestTermination(); return;
    case SIGKILL: process_->finish(kKillGuardianGrace); return;
    default: throw guardian::OwnedCommandFailure::invalidLaunch();
  }
}

void LaunchedBrowserProcess::cleanUp() { process_->finish(kSettleGuardianGrace); }

bool AttachedBrowserProcess::isRunning() {
  std::lock_guard guard(mutex_);
  return !detached_;
}

void AttachedBrowserProcess::send(int /*signal*/) { detach(); }

void AttachedBrowserProcess::cleanUp() { detach(); }

void AttachedBrowserProcess::detach() {
  std::lock_guard guard(mutex_);
  detached_ = true;
}

}  // namespace quorbelui::web
