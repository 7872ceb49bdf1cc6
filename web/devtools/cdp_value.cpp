#include "web/devtools/cdp_value.hpp"

#include <cmath>
#include <string_view>

#include "platform/foundation/unicode.hpp"

namespace quorbelui::web {
namespace {

using foundation::JsonError;
using foundation::JsonPath;
using foundation::JsonValue;
using simdjson::dom::element_type;

void requireLevel(int levels, const JsonPath& path) {
  if (levels < 1)
    throw JsonError::dataCorrupted("value is nested deeper than " + std::to_string(kMaxCDPNesting) + " levels",
                                   path.text());
}

// A number within the signed 64-bit range and without fraction is an
// integer, by the reader's rule for integers; every other number is a number.
CDPValue readNumber(simdjson::dom::element element) {
  switch (element.type()) {
    case element_type::INT64: return CDPValue(element.get_int64().value_unsafe());
    case element_type::UINT64: return CDPValue(static_cast<double>(element.get_uint64().value_unsafe()));
    default: {
      double x = element.get_double().value_unsafe();
      if (std::trunc(x) == x && x >= -9223372036854775808.0 && x < 9223372036854775808.0)
        return CDPValue(static_cast<std::int64_t>(x));
      return CDPValue(x);
    }
  }
}

}  // namespace

const CDPValue* CDPValue::member(const std::string& name) const {
  const Object* members = get<Object>();
  if (members == nullptr) return nullptr;
  auto found = members->find(name);
  return found == members->end() ? nullptr : &found->second;
}

CDPValue readCDPValue(JsonValue value, const JsonPath& path, int levels) {
  simdjson::dom::element element = value.element();
  switch (element.type()) {
    case element_type::NULL_VALUE: return CDPValue();
    case element_type::BOOL: return CDPValue(foundation::readBool(value, path));
    case element_type::INT64:
    case element_type::UINT64:
    case element_type::DOUBLE: return readNumber(element);
    case element_type::STRING: return CDPValue(foundation::readString(value, path));
    case element_type::ARRAY: {
      requireLevel(levels, path);
      return CDPValue(foundation::readJsonList<CDPValue>(
          value, path, [levels](JsonValue item, const JsonPath& at) { return readCDPValue(item, at, levels - 1); }));
    }
    case element_type::OBJECT: return CDPValue(readCDPObject(value, path, levels));
  }
  return CDPValue();
}

CDPValue::Object readCDPObject(JsonValue value, const JsonPath& path, int levels) {
  simdjson::dom::object object = foundation::readObject(value, path);
  requireLevel(levels, path);
  CDPValue::Object members;
  // Of a name given twice the last one counts, as in every reader of the system.
  for (auto [key, member] : object)
    members.insert_or_assign(foundation::toNFC(key), readCDPValue(JsonValue(member), path.key(key), levels - 1));
  return members;
}

void writeJson(foundation::JsonWriter& out, const CDPValue::Object& members) {
  foundation::writeJsonMembers(out, members);
}

void writeJson(foundation::JsonWriter& out, const CDPValue& value) {
  switch (value.kind()) {
    case CDPValue::Kind::boolean: out.boolean(*value.get<bool>()); break;
    case CDPValue::Kind::integer: out.integer(*value.get<std::int64_t>()); break;
    case CDPValue::Kind::number: out.number(*value.get<double>()); break;
    case CDPValue::Kind::string: out.string(*value.get<std::string>()); break;
    case CDPValue::Kind::array:
      foundation::writeJsonArray(out, *value.get<CDPValue::Array>(),
                                 [](foundation::JsonWriter& o, const CDPValue& item) { writeJson(o, item); });
      break;
    case CDPValue::Kind::object: writeJson(out, *value.get<CDPValue::Object>()); break;
    case CDPValue::Kind::null: out.null(); break;
  }
}

}  // namespace quorbelui::web
