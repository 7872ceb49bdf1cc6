#include "platform/foundation/main_loop.hpp"

#include <algorithm>

namespace quorbelui::foundation {

LoopTime ManualTimeSource::now() const {
  std::lock_guard guard(mutex_);
  return now_;
}

void ManualTimeSource::waitUntil(std::unique_lock<std::mutex>&, std::condition_variable&, LoopTime deadline) {
  std::lock_guard guard(mutex_);
  now_ = std::max(now_, deadline);
}

void ManualTimeSource::advance(LoopDuration by) {
  std::lock_guard guard(mutex_);
  now_ += by;
}

MainLoop::MainLoop(std::shared_ptr<TimeSource> time) : time_(std::move(time)) {}

MainLoop& MainLoop::main() {
  static MainLoop loop;
  return loop;
}

void MainLoop::post(std::function<void()> job) {
  std::function<void()> hook;
  {
    std::lock_guard guard(mutex_);
    jobs_.push_back(std::move(job));
    hook = wakeHook_;
  }
  wake_.notify_all();
  if (hook) hook();
}

void MainLoop::setWakeHook(std::function<void()> hook) {
  std::lock_guard guard(mutex_);
  wakeHook_ = std::move(hook);
}

MainLoop::TimerId MainLoop::scheduleTimer(LoopDuration delay, std::function<void()> action,
                                          std::optional<LoopDuration> repeat) {
  TimerId id;
  std::function<void()> hook;
  {
    std::lock_guard guard(mutex_);
    hook = wakeHook_;
    id = nextTimer_++;
    const LoopTime due = time_->now() + std::max(delay, LoopDuration::zero());
    timers_.emplace(std::make_pair(due, id), Timer{std::move(action), repeat});
    timerDue_.emplace(id, due);
  }
  wake_.notify_all();
  if (hook) hook();
  return id;
}

std::optional<LoopTime> MainLoop::nextTimerDue() {
  std::lock_guard guard(mutex_);
  if (timers_.empty()) return std::nullopt;
  return timers_.begin()->first.first;
}

void MainLoop::cancelTimer(TimerId id) {
  std::lock_guard guard(mutex_);
  auto found = timerDue_.find(id);
  if (found == timerDue_.end()) return;
  timers_.erase({found->second, id});
  timerDue_.erase(found);
}

std::function<void()> MainLoop::takeReady(LoopTime now) {
  if (!jobs_.empty()) {
    auto job = std::move(jobs_.front());
    jobs_.pop_front();
    return job;
  }
  if (timers_.empty() || timers_.begin()->first.first > now) return nullptr;
  auto node = timers_.extract(timers_.begin());
  const auto [due, id] = node.key();
  Timer& timer = node.mapped();
  std::function<void()> action = timer.action;
  if (timer.repeat) {
    // A repeating timer keeps its cadence; one that fell behind runs once and resumes from now.
    LoopTime next = due + std::max(*timer.repeat, LoopDuration(1));
    if (next <= now) next = now + std::max(*timer.repeat, LoopDuration(1));
    node.key() = {next, id};
    timerDue_[id] = next;
    timers_.insert(std::move(node));
  } else {
    timerDue_.erase(id);
  }
  return action;
}

bool MainLoop::runUntil(const std::function<bool()>& condition, LoopTime deadline, CancellationToken token) {
  std::stop_callback onCancel(token, [this] {
    std::lock_guard guard(mutex_);
    wake_.notify_all();
  });
  while (true) {
    if (condition && condition()) return true;
    if (token.stop_requested()) return false;
    std::function<void()> work;
    {
      std::unique_lock lock(mutex_);
      const LoopTime now = time_->now();
      if (now >= deadline) return false;
      work = takeReady(now);
      if (!work) {
        LoopTime until = deadline;
        if (!timers_.empty()) until = std::min(until, timers_.begin()->first.first);
        if (jobs_.empty() && !token.stop_requested()) time_->waitUntil(lock, wake_, until);
        continue;
      }
    }
    work();
  }
}

void MainLoop::runFor(LoopDuration duration, CancellationToken token) {
  runUntil(nullptr, now() + duration, std::move(token));
}

std::size_t MainLoop::runPending() {
  std::size_t budget;
  {
    std::lock_guard guard(mutex_);
    budget = jobs_.size() + timers_.size();
  }
  std::size_t ran = 0;
  while (ran < budget) {
    std::function<void()> work;
    {
      std::lock_guard guard(mutex_);
      work = takeReady(time_->now());
    }
    if (!work) break;
    work();
    ++ran;
  }
  return ran;
}

}  // namespace quorbelui::foundation
