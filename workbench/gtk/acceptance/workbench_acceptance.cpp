#include "workbench/gtk/acceptance/workbench_acceptance.hpp"

#include <condition_variable>
#include <mutex>

namespace quorbelui::workbench {

WorkbenchAcceptance::~WorkbenchAcceptance() = default;

void WorkbenchAcceptance::checkCancelled() const {
  if (stop.stop_requested()) throw Failure(acceptance_texts::cancelled);
}

void WorkbenchAcceptance::sleepFor(std::chrono::milliseconds duration) const {
  std::mutex mutex;
  std::condition_variable_any wake;
  std::unique_lock lock(mutex);
  wake.wait_until(lock, stop, Clock::now() + duration, [] { return false; });
  checkCancelled();
}

}  // namespace quorbelui::workbench
