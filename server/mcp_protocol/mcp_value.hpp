#pragma once
// One tool argument value: a string, a boolean, a number (JSON integers
// arrive as numbers too, and keep their exact value within 64 bits) or
// anything else. Reading one never fails, and no accessor converts between
// kinds.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "platform/foundation/json.hpp"

namespace quorbelui::cli {

struct MCPOtherValue {
  friend bool operator==(const MCPOtherValue&, const MCPOtherValue&) = default;
};

// A number, and the whole number it is when it is one within 64 bits, exactly
// as written (beyond 2^53 a double would round it).
struct MCPNumber {
  double value = 0;
  std::optional<std::int64_t> whole;
  friend bool operator==(const MCPNumber&, const MCPNumber&) = default;
};

class MCPValue {
 public:
  using Storage = std::variant<std::string, bool, MCPNumber, MCPOtherValue>;

  MCPValue() : value_(MCPOtherValue{}) {}
  MCPValue(std::string text) : value_(std::move(text)) {}
  MCPValue(const char* text) : value_(std::string(text)) {}
  MCPValue(bool flag) : value_(flag) {}
  MCPValue(double number);
  MCPValue(std::int64_t number) : value_(MCPNumber{static_cast<double>(number), number}) {}
  MCPValue(int number) : MCPValue(static_cast<std::int64_t>(number)) {}
  static MCPValue other() { return MCPValue(); }

  std::optional<std::string> stringValue() const;
  std::optional<double> numberValue() const;
  // The number when it is a whole number within 64 bits.
  std::optional<std::int64_t> integerValue() const;
  std::optional<bool> boolValue() const;
  bool isOther() const { return std::holds_alternative<MCPOtherValue>(value_); }

  const Storage& storage() const { return value_; }
  friend bool operator==(const MCPValue&, const MCPValue&) = default;

 private:
  Storage value_;
};

// A tool call's named arguments.
using MCPArguments = std::map<std::string, MCPValue>;

// A boolean, a string or a number as such; null, arrays and objects as other.
MCPValue mcpValueFromJson(foundation::JsonValue json);
// Other is written as null.
void writeJson(foundation::JsonWriter& out, const MCPValue& value);

}  // namespace quorbelui::cli
