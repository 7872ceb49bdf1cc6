#pragma once
// Observable objects announce that they are about to change. Views that
// observe an object (`ViewContext::observe`) have their bodies evaluated again
// at the next update of their host, never inside the announcement.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace quorbelui::platform::ui {

// Ends its observation when destroyed.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
  Subscription(Subscription&& other) noexcept : cancel_(std::move(other.cancel_)) { other.cancel_ = nullptr; }
  Subscription& operator=(Subscription&& other) noexcept;
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { cancel(); }
  void cancel();

 private:
  std::function<void()> cancel_;
};

class ObservableObject {
 public:
  ObservableObject();
  virtual ~ObservableObject() = default;
  ObservableObject(const ObservableObject&) = delete;
  ObservableObject& operator=(const ObservableObject&) = delete;

  Subscription onWillChange(std::function<void()> observer);
  // Announces a change to every observer, in subscription order.
  void sendWillChange();
  std::size_t observerCount() const { return observers_->entries.size(); }

 private:
  struct Observers {
    std::uint64_t nextId = 0;
    std::map<std::uint64_t, std::function<void()>> entries;
  };
  std::shared_ptr<Observers> observers_;
};

}  // namespace quorbelui::platform::ui
