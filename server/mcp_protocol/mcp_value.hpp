#pragma once
// One tool argument value: a string, a boolean, a number (JSON integers
// arrive as numbers too) or anything else. Reading one never fails, and no
// accessor converts between kinds.

#include <map>
#include <optional>
#include <string>
#include <variant>

#include "platform/foundation/json.hpp"

namespace quorbelui::cli {

struct MCPOtherValue {
  friend bool operator==(const MCPOtherValue&, const MCPOtherValue&) = default;
};

class MCPValue {
 public:
  using Storage = std::variant<std::string, bool, double, MCPOtherValue>;

  MCPValue() : value_(MCPOtherValue{}) {}
  MCPValue(std::string text) : value_(std::move(text)) {}
  MCPValue(const char* text) : value_(std::string(text)) {}
  MCPValue(bool flag) : value_(flag) {}
  MCPValue(double number) : value_(number) {}
  MCPValue(int number) : value_(static_cast<double>(number)) {}
  static MCPValue other() { return MCPValue(); }

  std::optional<std::string> stringValue() const;
  std::optional<double> numberValue() const;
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
