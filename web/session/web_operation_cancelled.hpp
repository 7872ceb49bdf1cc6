#pragma once
// The error of a session operation whose caller asked it to stop while it
// waited for something other than a DevTools reply.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stop_token>

#include "platform/foundation/error.hpp"

namespace quorbelui::web {

class WebOperationCancelled : public Error {
 public:
  enum class Case { cancelled };
  static WebOperationCancelled cancelled() { return WebOperationCancelled(); }
  Case errorCase() const { return Case::cancelled; }

 private:
  WebOperationCancelled() : Error("the web operation was cancelled.") {}
};

// Waits the interval out; a stop asked before or during it ends the wait at
// once with WebOperationCancelled.
inline void pauseUnlessStopped(std::stop_token stop, std::chrono::steady_clock::duration interval) {
  std::mutex mutex;
  std::condition_variable_any woken;
  std::unique_lock lock(mutex);
  if (woken.wait_for(lock, stop, interval, [] { return false; }) || stop.stop_requested())
    throw WebOperationCancelled::cancelled();
}

}  // namespace quorbelui::web
