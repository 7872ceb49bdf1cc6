#pragma once
// Environment values flow down the view tree. A key is a typed constant with
// a default; `EnvironmentValues` is an immutable map from keys to values that
// a modifier copies with one value changed for its subtree.
//
//   inline const EnvironmentKey<int> badgeCountKey{0};
//   view.environment(badgeCountKey, 3);            // writes for the subtree
//   int count = context.environment()[badgeCountKey];  // reads in a body

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/color.hpp"
#include "platform/ui/font.hpp"
#include "platform/ui/geometry.hpp"

namespace quorbelui::platform::ui {

template <typename T>
class EnvironmentKey {
 public:
  explicit EnvironmentKey(T defaultValue) : defaultValue_(std::move(defaultValue)) {}
  EnvironmentKey(const EnvironmentKey&) = delete;
  EnvironmentKey& operator=(const EnvironmentKey&) = delete;
  const T& defaultValue() const { return defaultValue_; }
  // The key's identity is its address.
  const void* id() const { return this; }

 private:
  T defaultValue_;
};

class EnvironmentValues {
 public:
  template <typename T>
  const T& operator[](const EnvironmentKey<T>& key) const {
    for (const Entry* entry = head_.get(); entry != nullptr; entry = entry->next.get()) {
      if (entry->key == key.id()) return *std::any_cast<T>(&entry->value);
    }
    return key.defaultValue();
  }

  template <typename T>
  EnvironmentValues with(const EnvironmentKey<T>& key, T value) const {
    EnvironmentValues copy;
    copy.head_ = std::make_shared<const Entry>(Entry{key.id(), std::any(std::move(value)), head_});
    return copy;
  }

 private:
  struct Entry {
    const void* key;
    std::any value;
    std::shared_ptr<const Entry> next;
  };
  std::shared_ptr<const Entry> head_;
};

struct Locale {
  std::string identifier = "en_US";
  friend bool operator==(const Locale&, const Locale&) = default;
};

struct TimeZone {
  std::string identifier = "UTC";
  int secondsFromGMT = 0;
  friend bool operator==(const TimeZone&, const TimeZone&) = default;
};

struct Calendar {
  std::string identifier = "gregorian";
  Locale locale;
  TimeZone timeZone;
  friend bool operator==(const Calendar&, const Calendar&) = default;
};

enum class TextAlignment { leading, center, trailing };
enum class ButtonStyle { automatic, plain, bordered };
enum class ToggleStyle { automatic, switchStyle, checkbox };
enum class ImageScale { small, medium, large };

// The keys every view can read.
struct Env {
  static inline const EnvironmentKey<double> displayScale{1.0};
  static inline const EnvironmentKey<Locale> locale{Locale{}};
  static inline const EnvironmentKey<Calendar> calendar{Calendar{}};
  static inline const EnvironmentKey<TimeZone> timeZone{TimeZone{}};
  static inline const EnvironmentKey<ColorScheme> colorScheme{ColorScheme::light};
  static inline const EnvironmentKey<DynamicTypeSize> dynamicTypeSize{DynamicTypeSize::medium};
  static inline const EnvironmentKey<LayoutDirection> layoutDirection{LayoutDirection::leftToRight};
  static inline const EnvironmentKey<std::optional<LegibilityWeight>> legibilityWeight{std::nullopt};
  static inline const EnvironmentKey<Color> accentColor{Color::blue()};
  static inline const EnvironmentKey<Font> font{Font::body()};
  static inline const EnvironmentKey<Color> foregroundStyle{Color::primary()};
  static inline const EnvironmentKey<std::optional<int>> lineLimit{std::nullopt};
  static inline const EnvironmentKey<TextAlignment> multilineTextAlignment{TextAlignment::leading};
  static inline const EnvironmentKey<ButtonStyle> buttonStyle{ButtonStyle::automatic};
  static inline const EnvironmentKey<ToggleStyle> toggleStyle{ToggleStyle::automatic};
  static inline const EnvironmentKey<ImageScale> imageScale{ImageScale::medium};
  // Whether the view is left out of the accessibility tree (set by `View::accessibilityHidden`).
  static inline const EnvironmentKey<bool> accessibilityHidden{false};
  // Whether controls take input (cleared by `View::disabled`).
  static inline const EnvironmentKey<bool> isEnabled{true};
};

// Resolution helpers shared by views that draw colours and text.
ResolvedColor resolveColor(const Color& color, const EnvironmentValues& environment);
ResolvedFont resolveFont(const EnvironmentValues& environment);

}  // namespace quorbelui::platform::ui
