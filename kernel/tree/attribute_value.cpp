#include "kernel/tree/attribute_value.hpp"

#include "platform/foundation/number_text.hpp"

namespace quorbelui {

std::optional<std::string> AttributeValue::stringValue() const {
  if (auto* s = std::get_if<std::string>(&value_)) return *s;
  return std::nullopt;
}

std::optional<double> AttributeValue::numberValue() const {
  if (auto* d = std::get_if<double>(&value_)) return *d;
  return std::nullopt;
}

std::optional<bool> AttributeValue::boolValue() const {
  if (auto* b = std::get_if<bool>(&value_)) return *b;
  return std::nullopt;
}

std::string AttributeValue::description() const {
  switch (kind()) {
    case Kind::string: return std::get<std::string>(value_);
    case Kind::number: return foundation::formatNumber(std::get<double>(value_));
    case Kind::boolean: return std::get<bool>(value_) ? "true" : "false";
  }
  return {};
}

}  // namespace quorbelui
