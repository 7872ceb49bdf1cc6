#pragma once
// JSON in tests: typed values read from text, and written documents looked
// into by JSON Pointer ("/runs/0/level").

#include <set>
#include <string>
#include <string_view>

#include "platform/foundation/json_reader.hpp"

namespace quorbelui::cli::testing {

using JsonElement = simdjson::dom::element;

// The value that `read(value, path)` reads from the text.
template <class Read>
auto readText(const std::string& text, Read read) {
  return read(foundation::parseJson(text).root(), foundation::JsonPath());
}

class InspectedJson {
 public:
  explicit InspectedJson(const std::string& text) : document_(foundation::parseJson(text)) {}

  // The value at the pointer ("" is the whole document); throws where there is none.
  JsonElement at(std::string_view pointer) const { return document_.root().element().at_pointer(pointer).value(); }

  // The compact text of the value at the pointer, "<none>" where there is none.
  std::string text(std::string_view pointer) const {
    JsonElement element;
    if (document_.root().element().at_pointer(pointer).get(element) != simdjson::SUCCESS) return "<none>";
    return simdjson::minify(element);
  }

  // The elements of the array or the members of the object at the pointer.
  std::size_t count(std::string_view pointer) const {
    JsonElement element;
    if (document_.root().element().at_pointer(pointer).get(element) != simdjson::SUCCESS) return 0;
    if (element.is_array()) return element.get_array().value_unsafe().size();
    if (element.is_object()) return element.get_object().value_unsafe().size();
    return 0;
  }

 private:
  foundation::JsonDocument document_;
};

// The keys of an object value.
inline std::set<std::string> keysOf(JsonElement element) {
  std::set<std::string> keys;
  simdjson::dom::object object;
  if (element.get_object().get(object) != simdjson::SUCCESS) return keys;
  for (auto [key, value] : object) keys.emplace(key);
  return keys;
}

}  // namespace quorbelui::cli::testing
