#pragma once
// The JSON value of everything that crosses a DevTools connection: command
// parameters, reply results and event parameters. Its JSON form is the bare
// value, read and written through the system's JSON reader and writer.

#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/foundation/json_reader.hpp"
#include "platform/foundation/json_writer.hpp"

namespace quorbelui::web {

// The deepest nesting of arrays and objects a DevTools frame may hold.
inline constexpr int kMaxCDPNesting = 1000;

class CDPValue {
 public:
  using Array = std::vector<CDPValue>;
  // Members in byte order of their names, the order the writer needs.
  using Object = std::map<std::string, CDPValue>;
  enum class Kind { boolean, integer, number, string, array, object, null };

  CDPValue() : value_(std::monostate{}) {}
  CDPValue(std::nullptr_t) : value_(std::monostate{}) {}
  CDPValue(bool flag) : value_(flag) {}
  template <class Integer, std::enable_if_t<std::is_integral_v<Integer> && !std::is_same_v<Integer, bool>, int> = 0>
  CDPValue(Integer integer) : value_(static_cast<std::int64_t>(integer)) {}
  CDPValue(double number) : value_(number) {}
  CDPValue(std::string text) : value_(std::move(text)) {}
  CDPValue(const char* text) : value_(std::string(text)) {}
  CDPValue(Array items) : value_(std::move(items)) {}
  CDPValue(Object members) : value_(std::move(members)) {}

  Kind kind() const { return static_cast<Kind>(value_.index()); }
  bool isNull() const { return kind() == Kind::null; }

  // The payload when the value is of that case, else null:
  // value.get<std::string>(), value.get<CDPValue::Object>().
  template <class T>
  const T* get() const {
    return std::get_if<T>(&value_);
  }
  template <class T>
  T* get() {
    return std::get_if<T>(&value_);
  }
  // The member of an object value; null for a missing member or a value
  // that is no object.
  const CDPValue* member(const std::string& name) const;

  // Same case and equal payloads; numbers by floating-point equality, so a
  // NaN equals nothing and integer 1 differs from number 1.0.
  friend bool operator==(const CDPValue& a, const CDPValue& b) { return a.value_ == b.value_; }

 private:
  std::variant<bool, std::int64_t, double, std::string, Array, Object, std::monostate> value_;
};

// Reads any well-formed JSON value: integers within the signed 64-bit range
// become integer, every other number becomes number. Fails with a JsonError
// on a value nested deeper than `levels` arrays and objects.
CDPValue readCDPValue(foundation::JsonValue value, const foundation::JsonPath& path, int levels = kMaxCDPNesting);

// Reads an object value's members; fails on any other value.
CDPValue::Object readCDPObject(foundation::JsonValue value, const foundation::JsonPath& path,
                               int levels = kMaxCDPNesting);

// Fails with an invalid-value JsonError on a non-finite number anywhere inside.
void writeJson(foundation::JsonWriter& out, const CDPValue& value);
void writeJson(foundation::JsonWriter& out, const CDPValue::Object& members);

}  // namespace quorbelui::web
