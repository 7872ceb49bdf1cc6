#pragma once
// The system's one JSON writer: a stream of values into one growing buffer,
// handed to a sink in chunks as the document is produced.
//
// Keys are sorted by UTF-8 byte order (each type writes its keys in that
// order), slashes are not escaped, whole finite doubles within 2^53 are
// written without a fraction and other doubles in the shortest form that
// reads back equal, non-finite numbers are refused, strings that are not
// valid UTF-8 get U+FFFD, the pretty style indents by two spaces, and a
// document ends with one line feed.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/foundation/json_error.hpp"
#include "platform/foundation/json_key.hpp"

namespace quorbelui::foundation {

enum class JsonStyle { compact, pretty };

// Receives the text of a document in chunks, in order. What it throws leaves
// the writer through the call that was writing.
using JsonSink = std::function<void(std::string_view)>;

// The size of the chunks a streaming writer hands on.
inline constexpr std::size_t kJsonChunkBytes = std::size_t(128) << 10;

class JsonWriter {
 public:
  // Keeps the whole text until take().
  explicit JsonWriter(JsonStyle style = JsonStyle::compact);
  // Hands the text to the sink whenever about chunkBytes have gathered.
  JsonWriter(JsonStyle style, JsonSink sink, std::size_t chunkBytes = kJsonChunkBytes);
  // Writes nothing and only refuses what cannot be written, so that a
  // document can be checked before its first chunk leaves.
  static JsonWriter checking();
  // Whether this writer only checks: values it cannot refuse need not reach it.
  bool isChecking() const { return checking_; }

  void beginObject();
  void endObject();
  void beginArray();
  void endArray();
  // Within one object, keys come in byte order.
  void key(std::string_view name);
  void key(const JsonKey& name);
  void string(std::string_view text);
  // The member `name` with the string as its value: key(name), then string(text).
  void stringMember(const JsonKey& name, std::string_view text);
  // Fails with an invalid-value JsonError for a non-finite number.
  void number(double value);
  void integer(std::int64_t value);
  void boolean(bool value);
  void null();
  // A scalar's JSON text as read from a document, written back as it was;
  // the caller vouches that it is one well-formed JSON scalar.
  void verbatim(std::string_view json);
  // Arrays of plain values.
  void strings(const std::vector<std::string>& values);
  void numbers(const std::vector<double>& values);
  void integers(const std::vector<std::int64_t>& values);

  // Ends the document with one line feed and hands the rest to the sink.
  void endDocument();
  // The text not yet handed to a sink.
  std::string take();

 private:
  // Room for n more bytes at the end of the text.
  char* room(std::size_t n) {
    if (out_.size() - size_ < n) grow(n);
    return out_.data() + size_;
  }
  void put(char c) {
    *room(1) = c;
    ++size_;
  }
  void put(std::string_view text) {
    std::memcpy(room(text.size()), text.data(), text.size());
    size_ += text.size();
  }
  void grow(std::size_t n);
  void beforeValue();
  void open(char bracket);
  void close(char bracket);
  void newLine();
  void quoted(std::string_view text);
  void flushIfFull();
  void checkKeyOrder(std::string_view name);

  JsonStyle style_;
  JsonSink sink_;
  std::size_t chunkBytes_ = 0;
  bool checking_ = false;
  // The text is out_'s first size_ bytes; the rest is room to write into.
  std::string out_;
  std::size_t size_ = 0;
  std::size_t depth_ = 0;
  // No element written yet in the innermost open array or object.
  bool first_ = true;
  bool afterKey_ = false;
  // The last key of each open object, checked in debug builds only; the
  // member is there in every build, so that the layout does not depend on it.
  std::vector<std::string> lastKeys_;
};

// The member `key` with the value when there is one; absent values are left
// out. Values other than strings, numbers and booleans are written with
// `writeJson(JsonWriter&, const T&)`.
template <class Key, class T>
void writeOptionalMember(JsonWriter& out, const Key& key, const std::optional<T>& value) {
  if (!value) return;
  out.key(key);
  if constexpr (std::is_same_v<T, bool>)
    out.boolean(*value);
  else if constexpr (std::is_floating_point_v<T>)
    out.number(*value);
  else if constexpr (std::is_integral_v<T>)
    out.integer(*value);
  else if constexpr (std::is_convertible_v<const T&, std::string_view>)
    out.string(*value);
  else
    writeJson(out, *value);
}

// A JSON array of the items, each written with `write(out, item)`.
template <class Range, class Write>
void writeJsonArray(JsonWriter& out, const Range& items, Write write) {
  out.beginArray();
  for (const auto& item : items) write(out, item);
  out.endArray();
}

// A JSON array of items that have a JSON form, `writeJson(JsonWriter&, const T&)`.
template <class T>
void writeJsonList(JsonWriter& out, const std::vector<T>& items) {
  writeJsonArray(out, items, [](JsonWriter& o, const T& item) { writeJson(o, item); });
}

// A JSON object of a map's entries, keyed by their names in the map's order
// (which must be byte order), each value written with `writeJson(JsonWriter&,
// const T&)`.
template <class Map>
void writeJsonMembers(JsonWriter& out, const Map& members) {
  out.beginObject();
  for (const auto& [name, member] : members) {
    out.key(name);
    writeJson(out, member);
  }
  out.endObject();
}

// The text of a value that has a JSON form, `writeJson(JsonWriter&, const
// Value&)`, without a final line feed.
template <class Value>
std::string jsonText(const Value& value, JsonStyle style = JsonStyle::compact) {
  JsonWriter out(style);
  writeJson(out, value);
  return out.take();
}

// The whole document of such a value: its text and one line feed.
template <class Value>
std::string jsonDocument(const Value& value, JsonStyle style = JsonStyle::compact) {
  JsonWriter out(style);
  writeJson(out, value);
  out.endDocument();
  return out.take();
}

// Streams the document of such a value to the sink in chunks. The value is
// checked first, so one that cannot be written sends nothing.
template <class Value>
void streamJsonDocument(const Value& value, JsonStyle style, JsonSink sink) {
  JsonWriter check = JsonWriter::checking();
  writeJson(check, value);
  JsonWriter out(style, std::move(sink));
  writeJson(out, value);
  out.endDocument();
}

}  // namespace quorbelui::foundation
