#pragma once
// A node attribute: a string, a number or a boolean.

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <variant>

namespace quorbelui {

class AttributeValue {
 public:
  enum class Kind { string, number, boolean };

  AttributeValue(std::string text) : value_(std::move(text)) {}        // NOLINT: implicit on purpose
  AttributeValue(const char* text) : value_(std::string(text)) {}      // NOLINT
  AttributeValue(double number) : value_(number) {}                    // NOLINT
  AttributeValue(int number) : value_(static_cast<double>(number)) {}  // NOLINT
  AttributeValue(bool flag) : value_(flag) {}                          // NOLINT

  Kind kind() const { return static_cast<Kind>(value_.index()); }
  std::optional<std::string> stringValue() const;
  std::optional<double> numberValue() const;
  std::optional<bool> boolValue() const;
  const std::string* stringIf() const { return std::get_if<std::string>(&value_); }

  // The value as message text: strings unquoted, numbers by formatNumber, "true"/"false".
  std::string description() const;

  // Numbers compare as doubles: NaN equals nothing, 0 equals -0.
  friend bool operator==(const AttributeValue& a, const AttributeValue& b) { return a.value_ == b.value_; }

  const std::variant<std::string, double, bool>& storage() const { return value_; }

 private:
  std::variant<std::string, double, bool> value_;
};

}  // namespace quorbelui

template <>
struct std::hash<quorbelui::AttributeValue> {
  std::size_t operator()(const quorbelui::AttributeValue& value) const noexcept {
    std::size_t kind = static_cast<std::size_t>(value.kind());
    std::size_t payload = std::visit(
        [](const auto& x) -> std::size_t {
          using T = std::decay_t<decltype(x)>;
          if constexpr (std::is_same_v<T, double>)
            return std::hash<double>{}(x == 0 ? 0.0 : x);
          else
            return std::hash<T>{}(x);
        },
        value.storage());
    return kind * 1000003u ^ payload;
  }
};
