#pragma once
// The system's one JSON writer and the reader helpers every JSON form uses.
//
// Writing: keys sorted by UTF-8 byte order, slashes unescaped, whole finite
// doubles within 2^53 without a fraction, other doubles in the shortest form
// that reads back equal, non-finite numbers refused, optional two-space
// indentation, and a final newline on documents.
//
// Reading: outside text is made valid UTF-8 (U+FFFD for bad bytes) and its
// nesting is bounded before it is parsed; strings are normalised to NFC as
// they are read; errors carry the coding path of the offending value.

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/foundation/error.hpp"

namespace quorbelui::foundation {

using Json = nlohmann::json;

enum class JsonErrorKind { dataCorrupted, keyNotFound, typeMismatch, invalidValue };

class JsonError : public Error {
 public:
  JsonError(JsonErrorKind kind, const std::string& description, std::string codingPath = {})
      : Error(description), kind_(kind), description_(description), codingPath_(std::move(codingPath)) {}

  JsonErrorKind kind() const { return kind_; }
  const std::string& description() const { return description_; }
  // Where the error lies, such as "children[2].frame"; empty at the top level.
  const std::string& codingPath() const { return codingPath_; }

 private:
  JsonErrorKind kind_;
  std::string description_;
  std::string codingPath_;
};

// The deepest nesting of arrays and objects that parseJson accepts.
inline constexpr int kMaxJsonNesting = 2100;

// Parses outside text. Fails with a data-corrupted JsonError on malformed or
// too deeply nested text.
Json parseJson(std::string_view text);

enum class JsonStyle { compact, pretty };

// The text of a JSON value without a final newline.
std::string writeJsonText(Json value, JsonStyle style = JsonStyle::compact);
// A whole document: the text followed by one newline.
std::string writeJson(Json value, JsonStyle style = JsonStyle::compact);

// Where a value lies inside the document being read. Frames live on the
// stack of the reader; the text is built only when an error needs it.
class JsonPath {
 public:
  JsonPath() = default;
  JsonPath key(std::string_view name) const { return JsonPath(this, name, 0, false); }
  JsonPath index(std::size_t position) const { return JsonPath(this, {}, position, true); }
  std::string text() const;
  std::string lastKey() const { return isIndex_ ? std::string() : std::string(key_); }

 private:
  JsonPath(const JsonPath* parent, std::string_view key, std::size_t index, bool isIndex)
      : parent_(parent), key_(key), index_(index), isIndex_(isIndex) {}
  const JsonPath* parent_ = nullptr;
  std::string_view key_;
  std::size_t index_ = 0;
  bool isIndex_ = false;
};

[[noreturn]] void throwDataCorrupted(const std::string& description, const JsonPath& path);
[[noreturn]] void throwTypeMismatch(std::string_view expected, const JsonPath& path);

// Object access. requireMember fails when the value is not an object or the
// key is missing; a present null is returned as is (the value readers refuse
// it). optionalMember gives nullptr for a missing key or null.
const Json& requireObject(const Json& value, const JsonPath& path);
const Json& requireMember(const Json& object, std::string_view key, const JsonPath& path);
const Json* optionalMember(const Json& object, std::string_view key);

std::string readString(const Json& value, const JsonPath& path);
double readDouble(const Json& value, const JsonPath& path);
std::int64_t readInt64(const Json& value, const JsonPath& path);
bool readBool(const Json& value, const JsonPath& path);
const Json::array_t& readArray(const Json& value, const JsonPath& path);

}  // namespace quorbelui::foundation
