#include "web/stoppable_sleep.hpp"

#include <condition_variable>
#include <mutex>

namespace quorbelui::web {

bool sleepUnlessStopped(std::chrono::steady_clock::duration interval, const std::stop_token& stop) {
  std::mutex mutex;
  std::condition_variable_any wake;
  std::unique_lock lock(mutex);
  wake.wait_for(lock, stop, interval, [] { return false; });
  return !stop.stop_requested();
}

}  // namespace quorbelui::web
