#include "platform/ui/observable_object.hpp"

#include <vector>

namespace quorbelui::platform::ui {

Subscription& Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    cancel();
    cancel_ = std::move(other.cancel_);
    other.cancel_ = nullptr;
  }
  return *this;
}

void Subscription::cancel() {
  if (cancel_) {
    auto cancel = std::move(cancel_);
    cancel_ = nullptr;
    cancel();
  }
}

ObservableObject::ObservableObject() : observers_(std::make_shared<Observers>()) {}

Subscription ObservableObject::onWillChange(std::function<void()> observer) {
  const std::uint64_t id = observers_->nextId++;
  observers_->entries.emplace(id, std::move(observer));
  std::weak_ptr<Observers> weak = observers_;
  return Subscription([weak, id] {
    if (auto observers = weak.lock()) observers->entries.erase(id);
  });
}

void ObservableObject::sendWillChange() {
  // Observers may subscribe or cancel while being told; call a snapshot.
  std::vector<std::function<void()>> snapshot;
  for (const auto& [id, observer] : observers_->entries) snapshot.push_back(observer);
  for (const auto& observer : snapshot) observer();
}

}  // namespace quorbelui::platform::ui
