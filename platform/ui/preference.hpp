#pragma once
// Preferences flow up the view tree: views contribute values under a key, the
// values of a subtree are combined in view order with the key's reduce
// (starting from its default), and `onPreferenceChange` hands the combined
// value to a handler after layout, only when it differs from what that
// handler saw last (the first delivery always happens).
//
//   inline const PreferenceKey<int> totalKey{0, [](int& value, const int& next) { value += next; }};

#include <any>
#include <functional>
#include <memory>

namespace quorbelui::platform::ui {

// The type-erased form the layout engine works with.
struct AnyPreferenceKey {
  const void* id = nullptr;
  std::any defaultValue;
  std::function<void(std::any& value, const std::any& next)> reduce;
  std::function<bool(const std::any&, const std::any&)> equal;
};

template <typename T>
class PreferenceKey {
 public:
  using Reduce = std::function<void(T& value, const T& next)>;

  PreferenceKey(T defaultValue, Reduce reduce)
      : erased_(std::make_shared<AnyPreferenceKey>()), defaultValue_(std::move(defaultValue)) {
    erased_->id = erased_.get();
    erased_->defaultValue = defaultValue_;
    erased_->reduce = [reduce](std::any& value, const std::any& next) {
      reduce(*std::any_cast<T>(&value), *std::any_cast<T>(&next));
    };
    erased_->equal = [](const std::any& a, const std::any& b) {
      return *std::any_cast<T>(&a) == *std::any_cast<T>(&b);
    };
  }
  PreferenceKey(const PreferenceKey&) = delete;
  PreferenceKey& operator=(const PreferenceKey&) = delete;

  const T& defaultValue() const { return defaultValue_; }
  const std::shared_ptr<AnyPreferenceKey>& erased() const { return erased_; }

 private:
  std::shared_ptr<AnyPreferenceKey> erased_;
  T defaultValue_;
};

}  // namespace quorbelui::platform::ui
