#pragma once
// Accepted connections waiting to be served, oldest first, bounded; shared by
// the accept loop and the serving loop.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>

namespace quorbelui::cli {

class ConnectionQueue {
 public:
  static constexpr std::size_t kCapacity = 64;

  // Queues the descriptor; false (and the caller closes it) when full.
  bool push(int descriptor);
  // The oldest descriptor, waiting at most `wait`; none on time-out or once
  // the accept loop has ended and nothing waits.
  std::optional<int> take(std::chrono::milliseconds wait);
  // Set by the accept loop when it ends, for any reason; wakes a waiting take.
  void end();
  bool ended() const;
  // Closes every waiting descriptor unanswered.
  void closeAll();

 private:
  mutable std::mutex mutex_;
  std::condition_variable available_;
  std::deque<int> items_;
  bool ended_ = false;
};

}  // namespace quorbelui::cli
