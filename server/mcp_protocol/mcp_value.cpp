#include "server/mcp_protocol/mcp_value.hpp"

#include "platform/foundation/overloaded.hpp"

namespace quorbelui::cli {

std::optional<std::string> MCPValue::stringValue() const {
  if (const auto* text = std::get_if<std::string>(&value_)) return *text;
  return std::nullopt;
}

std::optional<double> MCPValue::numberValue() const {
  if (const auto* number = std::get_if<double>(&value_)) return *number;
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
  if (json.isNumber()) return MCPValue(element.get_double().value_unsafe());
  return MCPValue::other();
}

void writeJson(foundation::JsonWriter& out, const MCPValue& value) {
  std::visit(Overloaded{
                 [&](const std::string& text) { out.string(text); },
                 [&](bool flag) { out.boolean(flag); },
                 [&](double number) { out.number(number); },
                 [&](const MCPOtherValue&) { out.null(); },
             },
             value.storage());
}

}  // namespace quorbelui::cli
