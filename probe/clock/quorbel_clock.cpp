#include "probe/clock/quorbel_clock.hpp"

#include <vector>

namespace quorbelui::probe {

QuorbelClock::Instant QuorbelClock::now() const {
  std::lock_guard lock(mutex_);
  return now_;
}

std::size_t QuorbelClock::pendingWaiterCount() const {
  std::lock_guard lock(mutex_);
  return waiters_.size();
}

void QuorbelClock::advance(Duration by) {
  if (by < Duration::zero()) return;
  std::vector<std::shared_ptr<Sleep>> due;
  {
    std::lock_guard lock(mutex_);
    now_ = now_.advanced(by);
    for (auto it = waiters_.begin(); it != waiters_.end();) {
      if (it->second->deadline <= now_) {
        due.push_back(std::move(it->second));
        it = waiters_.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (const auto& sleep : due) finish(sleep, SleepEnd::resumed);
}

void QuorbelClock::sleep(Instant until, foundation::CancellationToken token, Completion completion) {
  if (token.stop_requested()) {
    completion(SleepEnd::cancelled);
    return;
  }
  auto sleep = std::make_shared<Sleep>();
  sleep->deadline = until;
  sleep->completion = std::move(completion);
  {
    std::unique_lock lock(mutex_);
    if (!(now_ < until)) {
      lock.unlock();
      sleep->completion(SleepEnd::resumed);
      return;
    }
    sleep->id = nextId_++;
  }
  // Installed before registration: a cancellation that lands in between is
  // noted by id and refused when the sleep registers.
  sleep->handler = std::make_unique<std::stop_callback<CancelHandler>>(token, CancelHandler{this, sleep->id});
  std::unique_lock lock(mutex_);
  if (cancelledBeforeRegistration_.erase(sleep->id) > 0) {
    lock.unlock();
    finish(sleep, SleepEnd::cancelled);
  } else if (now_ < until) {
    waiters_.emplace(sleep->id, sleep);
  } else {
    lock.unlock();
    finish(sleep, SleepEnd::resumed);
  }
}

void QuorbelClock::cancelSleep(std::uint64_t id) {
  std::shared_ptr<Sleep> removed;
  {
    std::lock_guard lock(mutex_);
    const auto it = waiters_.find(id);
    if (it == waiters_.end()) {
      cancelledBeforeRegistration_.insert(id);
      return;
    }
    removed = std::move(it->second);
    waiters_.erase(it);
  }
  finish(removed, SleepEnd::cancelled);
}

void QuorbelClock::finish(const std::shared_ptr<Sleep>& sleep, SleepEnd end) {
  // Removing the handler waits for a cancellation running on another thread,
  // whose note of the id is then dropped.
  sleep->handler.reset();
  {
    std::lock_guard lock(mutex_);
    cancelledBeforeRegistration_.erase(sleep->id);
  }
  Completion completion = std::move(sleep->completion);
  completion(end);
}

}  // namespace quorbelui::probe
