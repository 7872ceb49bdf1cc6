#pragma once
// An owned JSON value: null, boolean, number, string, array or object, held
// whole so that it outlives the document it was read from. Objects keep their
// members sorted by key, the order the writer wants. Two trees are equal when
// they hold the same JSON value (a string never equals a number).

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/foundation/json_reader.hpp"
#include "platform/foundation/json_writer.hpp"

namespace quorbelui::foundation {

class JsonTree {
 public:
  using Array = std::vector<JsonTree>;
  using Object = std::map<std::string, JsonTree, std::less<>>;

  JsonTree() = default;  // null
  JsonTree(std::nullptr_t) {}
  JsonTree(bool flag) : value_(flag) {}
  JsonTree(double number) : value_(number) {}
  JsonTree(int number) : value_(double(number)) {}
  JsonTree(std::int64_t number) : value_(double(number)) {}
  JsonTree(std::string text) : value_(std::move(text)) {}
  JsonTree(std::string_view text) : value_(std::string(text)) {}
  JsonTree(const char* text) : value_(std::string(text)) {}
  JsonTree(Array items) : value_(std::move(items)) {}
  JsonTree(Object members) : value_(std::move(members)) {}

  // A copy of a parsed value.
  static JsonTree from(JsonValue value);
  // Parses the text (an object or an array at the top level); fails as parseJson does.
  static JsonTree parse(std::string_view text);

  bool isNull() const { return std::holds_alternative<std::monostate>(value_); }
  bool isBool() const { return std::holds_alternative<bool>(value_); }
  bool isNumber() const { return std::holds_alternative<double>(value_); }
  bool isString() const { return std::holds_alternative<std::string>(value_); }
  bool isArray() const { return std::holds_alternative<Array>(value_); }
  bool isObject() const { return std::holds_alternative<Object>(value_); }

  // Each accessor requires the matching kind.
  bool boolean() const { return std::get<bool>(value_); }
  double number() const { return std::get<double>(value_); }
  const std::string& string() const { return std::get<std::string>(value_); }
  const Array& array() const { return std::get<Array>(value_); }
  Array& array() { return std::get<Array>(value_); }
  const Object& object() const { return std::get<Object>(value_); }
  Object& object() { return std::get<Object>(value_); }

  // The member of an object under the key; null when absent or not an object.
  const JsonTree* find(std::string_view key) const;

  bool operator==(const JsonTree& other) const { return value_ == other.value_; }

 private:
  std::variant<std::monostate, bool, double, std::string, Array, Object> value_;
};

// Writes the value; fails as the writer does (a non-finite number).
void writeJson(JsonWriter& out, const JsonTree& tree);
// The value as one document in the given style, without a final line feed.
std::string jsonText(const JsonTree& tree, JsonStyle style = JsonStyle::compact);

}  // namespace quorbelui::foundation
