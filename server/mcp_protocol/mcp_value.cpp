#include "server/mcp_protocol/mcp_value.hpp"

#include <cmath>

#include "platform/foundation/overloaded.hpp"

namespace quorbelui::cli {
namespace {

// 2^63: the doubles in [-2^63, 2^63) are those a 64-bit integer holds.
constexpr double kTwoToThe63 = 9223372036854775808.0;

std::optional<std::int64_t> wholeOf(double number) {
  if (std::trunc(number) != number || !(number >= -kTwoToThe63 && number < kTwoToThe63)) return std::nullopt;
  return static_cast<std::int64_t>(number);
}

}  // namespace

MCPValue::MCPValue(double number) : value_(MCPNumber{number, wholeOf(number)}) {}

std::optional<std::string> MCPValue::stringValue() const {
  if (const auto* text = std::get_if<std::string>(&value_)) return *text;
  return std::nullopt;
}

std::optional<double> MCPValue::numberValue() const {
  if (const auto* number = std::get_if<MCPNumber>(&value_)) return number->value;
  return std::nullopt;
}

std::optional<std::int64_t> MCPValue::integerValue() const {
  if (const auto* number = std::get_if<MCPNumber>(&value_)) return number->whole;
  return std::nullopt;
}

std::optional<bool> MCPValue::boolValue() const {
  if (const auto* flag = std::get_if<bool>(&value_)) return *flag;
  return std::nullopt;
}

MCPValue mcpValueFromJson(foundation::JsonValue json) {
  simdjson::dom::element element = json.element();
  if (json.isBool()) return MCPValue(element.get_bool().value_unsafe());
  if (element.is_string()) return MCPValue(foundation::readString(json, {}));
  if (element.is_int64()) return MCPValue(element.get_int64().value_unsafe());
  if (json.isNumber()) return MCPValue(element.get_double().value_unsafe());
  return MCPValue::other();
}

void writeJson(foundation::JsonWriter& out, const MCPValue& value) {
  std::visit(Overloaded{
                 [&](const std::string& text) { out.string(text); },
                 [&](bool flag) { out.boolean(flag); },
                 [&](const MCPNumber& number) {
                   if (number.whole)
                     out.integer(*number.whole);
                   else
                     out.number(number.value);
                 },
                 [&](const MCPOtherValue&) { out.null(); },
             },
             value.storage());
}

}  // namespace quorbelui::cli
