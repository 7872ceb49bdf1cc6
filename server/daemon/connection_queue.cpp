#include "server/daemon/connection_queue.hpp"

#include <unistd.h>

namespace quorbelui::cli {

bool ConnectionQueue::push(int descriptor) {
  {
    std::lock_guard lock(mutex_);
    if (items_.size() >= kCapacity) return false;
    items_.push_back(descriptor);
  }
  available_.notify_one();
  return true;
}

std::optional<int> ConnectionQueue::take(std::chrono::milliseconds wait) {
  std::unique_lock lock(mutex_);
  available_.wait_for(lock, wait, [this] { return !items_.empty() || ended_; });
  if (items_.empty()) return std::nullopt;
  int descriptor = items_.front();
  items_.pop_front();
  return descriptor;
}

void ConnectionQueue::end() {
  {
    std::lock_guard lock(mutex_);
    ended_ = true;
  }
  available_.notify_all();
}

bool ConnectionQueue::ended() const {
  std::lock_guard lock(mutex_);
  return ended_;
}

void ConnectionQueue::closeAll() {
  std::deque<int> waiting;
  {
    std::lock_guard lock(mutex_);
    waiting.swap(items_);
  }
  for (int descriptor : waiting) ::close(descriptor);
}

}  // namespace quorbelui::cli
