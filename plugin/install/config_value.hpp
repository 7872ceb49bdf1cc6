#pragma once
// A value of another program's JSON configuration, kept as it was written:
// objects and arrays hold their members and items, every other value its
// source text, so that what the installer does not rewrite goes back to the
// file byte for byte (1.0, -0, 1e400, integers beyond 64 bits, escapes).

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/foundation/json_writer.hpp"

namespace quorbelui::cli {

class ConfigValue {
 public:
  using Array = std::vector<ConfigValue>;
  // Members in byte order of their names, the order the writer needs.
  using Object = std::map<std::string, ConfigValue>;

  // A string, written by the writer's rules.
  ConfigValue(std::string_view text);
  ConfigValue(const char* text) : ConfigValue(std::string_view(text)) {}
  ConfigValue(Array items) : value_(std::move(items)) {}
  ConfigValue(Object members) : value_(std::move(members)) {}

  // A number, string, true, false or null by its JSON text.
  static ConfigValue scalar(std::string_view json);

  // The items of an array value, else null.
  const Array* items() const { return std::get_if<Array>(&value_); }
  Array* items() { return std::get_if<Array>(&value_); }
  // The members of an object value, else null.
  const Object* members() const { return std::get_if<Object>(&value_); }
  Object* members() { return std::get_if<Object>(&value_); }

  // Same structure and the same scalar texts, byte for byte.
  friend bool operator==(const ConfigValue& a, const ConfigValue& b) { return a.value_ == b.value_; }

  friend void writeJson(foundation::JsonWriter& out, const ConfigValue& value);

 private:
  struct Scalar {
    std::string json;
    friend bool operator==(const Scalar& a, const Scalar& b) { return a.json == b.json; }
  };
  explicit ConfigValue(Scalar scalar) : value_(std::move(scalar)) {}

  std::variant<Scalar, Array, Object> value_;
};

// Reads outside text by the system's reading rules (UTF-8 made valid,
// nesting bounded, the last of a name given twice counts), numbers of any
// magnitude included; names are decoded and kept as written, not normalised.
// Fails with a JsonError on text that is not one JSON value.
ConfigValue readConfigValue(std::string_view text);

void writeJson(foundation::JsonWriter& out, const ConfigValue& value);
void writeJson(foundation::JsonWriter& out, const ConfigValue::Object& members);

}  // namespace quorbelui::cli
