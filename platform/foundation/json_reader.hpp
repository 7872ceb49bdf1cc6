#pragma once
// The system's one JSON reader. Outside text is parsed once, and typed values
// are read straight from the parsed form.
//
// Outside text is made valid UTF-8 (U+FFFD for each bad byte) and its nesting
// is bounded before any value is read; strings are normalised to NFC as they
// are read; errors carry the coding path of the offending value.

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <simdjson.h>

#include "platform/foundation/json_error.hpp"
#include "platform/foundation/json_path.hpp"
#include "platform/foundation/json_syntax_check.hpp"
#include "platform/foundation/unicode.hpp"

namespace quorbelui::foundation {

// The deepest nesting of arrays and objects that parseJson accepts.
inline constexpr int kMaxJsonNesting = 2100;
// Spare bytes past a text's end that let the parser read it in place.
inline constexpr std::size_t kJsonPadding = simdjson::SIMDJSON_PADDING;

// Outside JSON text handed to the reader. A std::string with kJsonPadding
// spare bytes of capacity (readFile leaves them) is parsed in place; other
// text is copied first.
class JsonText {
 public:
  JsonText(const char* text) : text_(text) {}
  JsonText(std::string_view text) : text_(text) {}
  JsonText(const std::string& text) : text_(text), inPlace_(text.capacity() - text.size() >= kJsonPadding) {}

  std::string_view text() const { return text_; }
  bool readableInPlace() const { return inPlace_; }

 private:
  std::string_view text_;
  bool inPlace_ = false;
};

// One value of a parsed document; valid while the document lives.
class JsonValue {
 public:
  JsonValue() = default;
  explicit JsonValue(simdjson::dom::element element) : element_(element) {}

  bool isNull() const { return element_.type() == simdjson::dom::element_type::NULL_VALUE; }
  bool isBool() const { return element_.type() == simdjson::dom::element_type::BOOL; }
  bool isNumber() const { return element_.is_number(); }
  // The type as errors name it: "null", "boolean", "number", "string", "array" or "object".
  std::string_view typeName() const;
  simdjson::dom::element element() const { return element_; }

 private:
  simdjson::dom::element element_;
};

// The elements of an array value.
class JsonArray {
 public:
  explicit JsonArray(simdjson::dom::array array) : array_(array) {}

  class Iterator {
   public:
    explicit Iterator(simdjson::dom::array::iterator it) : it_(it) {}
    JsonValue operator*() const { return JsonValue(*it_); }
    Iterator& operator++() {
      ++it_;
      return *this;
    }
    bool operator!=(const Iterator& other) const { return it_ != other.it_; }

   private:
    simdjson::dom::array::iterator it_;
  };

  Iterator begin() const { return Iterator(array_.begin()); }
  Iterator end() const { return Iterator(array_.end()); }
  std::size_t size() const { return array_.size(); }

 private:
  simdjson::dom::array array_;
};

// A parsed document. Owns the parsed form that its values point into.
class JsonDocument {
 public:
  JsonDocument(JsonDocument&&) noexcept;
  JsonDocument& operator=(JsonDocument&&) noexcept;
  ~JsonDocument();

  JsonValue root() const { return root_; }

 private:
  friend JsonDocument parseJson(JsonText text);
  JsonDocument();
  std::unique_ptr<simdjson::dom::parser> parser_;
  JsonValue root_;
};

// Parses outside text. Fails with a data-corrupted JsonError on malformed
// text or text nested deeper than kMaxJsonNesting.
JsonDocument parseJson(JsonText text);

// Reads outside text as parseJson does, but hands over each token with its
// source text instead of parsed values, for a reader that must give values
// back as they were written; numbers of any magnitude are taken. Fails as
// parseJson does; the texts are valid only during the call.
void readJsonTokens(std::string_view text, const JsonTokenVisitor& visit);

[[noreturn]] void throwTypeMismatch(std::string_view expected, JsonValue value, const JsonPath& path);

// The value's string as the document holds it, valid while the document lives.
inline std::string_view readStringView(JsonValue value, const JsonPath& path) {
  std::string_view text;
  if (value.element().get_string().get(text) != simdjson::SUCCESS) [[unlikely]]
    throwTypeMismatch("a string", value, path);
  return text;
}

// The value's string, normalised to NFC.
inline std::string readString(JsonValue value, const JsonPath& path) { return toNFC(readStringView(value, path)); }

inline double readDouble(JsonValue value, const JsonPath& path) {
  double number;
  if (value.element().get_double().get(number) != simdjson::SUCCESS) [[unlikely]]
    throwTypeMismatch("a number", value, path);
  return number;
}

// An integer in the signed 64-bit range; a decimal with no fraction counts.
std::int64_t readInt64(JsonValue value, const JsonPath& path);

inline bool readBool(JsonValue value, const JsonPath& path) {
  bool flag;
  if (value.element().get_bool().get(flag) != simdjson::SUCCESS) [[unlikely]]
    throwTypeMismatch("a boolean", value, path);
  return flag;
}

JsonArray readArray(JsonValue value, const JsonPath& path);
simdjson::dom::object readObject(JsonValue value, const JsonPath& path);

// The array's elements read one by one, each at its index.
template <class T, class Read>
std::vector<T> readJsonList(JsonValue value, const JsonPath& path, Read read) {
  JsonArray list = readArray(value, path);
  std::vector<T> out;
  out.reserve(list.size());
  std::size_t index = 0;
  for (JsonValue item : list) out.push_back(read(item, path.index(index++)));
  return out;
}

// A reader of arrays whose elements `read` reads, to pass where one value's reader goes.
template <class T, class Read>
auto listReader(Read read) {
  return [read](JsonValue value, const JsonPath& path) { return readJsonList<T>(value, path, read); };
}

}  // namespace quorbelui::foundation
