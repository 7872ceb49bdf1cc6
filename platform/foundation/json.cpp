#include "platform/foundation/json.hpp"

#include <cmath>
#include <vector>

#include "platform/foundation/number_text.hpp"
#include "platform/foundation/unicode.hpp"

namespace quorbelui::foundation {
namespace {

constexpr double kLargestExactWhole = 9007199254740992.0;  // 2^53

// Refuses text nested deeper than the limit, before the parser sees it, so
// that no later walk meets an unbounded depth.
void checkNesting(std::string_view text) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    switch (c) {
      case '"': inString = true; break;
      case '[':
      case '{':
        if (++depth > kMaxJsonNesting)
          throw JsonError(JsonErrorKind::dataCorrupted,
                          "JSON text is nested deeper than " + std::to_string(kMaxJsonNesting) + " levels");
        break;
      case ']':
      case '}': --depth; break;
      default: break;
    }
  }
}

std::string parseErrorText(const nlohmann::json::exception& e) {
  std::string what = e.what();
  // Drop the library's "[json.exception.parse_error.101] " prefix.
  if (auto end = what.find("] "); what.starts_with("[json.exception") && end != std::string::npos)
    what.erase(0, end + 2);
  return "JSON text is malformed: " + what;
}

// Whole doubles become integers (written without a fraction); non-finite
// numbers are refused. Iterative, so the depth of the value does not matter.
void normaliseNumbers(Json& root) {
  std::vector<Json*> pending{&root};
  while (!pending.empty()) {
    Json* value = pending.back();
    pending.pop_back();
    switch (value->type()) {
      case Json::value_t::object:
        for (auto& [key, member] : value->items()) pending.push_back(&member);
        break;
      case Json::value_t::array:
        for (auto& element : *value) pending.push_back(&element);
        break;
      case Json::value_t::number_float: {
        double x = value->get<double>();
        if (!std::isfinite(x))
          throw JsonError(JsonErrorKind::invalidValue,
                          "cannot write the non-finite number " + formatNumber(x) + " as JSON");
        if (std::trunc(x) == x && std::fabs(x) <= kLargestExactWhole)
          *value = static_cast<std::int64_t>(x);
        break;
      }
      default: break;
    }
  }
}

std::string describeType(const Json& value) {
  return value.is_null() ? "null" : std::string(value.type_name());
}

}  // namespace

Json parseJson(std::string_view text) {
  checkNesting(text);
  try {
    if (isValidUtf8(text)) return Json::parse(text);
    return Json::parse(repairUtf8(text));
  } catch (const nlohmann::json::exception& e) {
    throw JsonError(JsonErrorKind::dataCorrupted, parseErrorText(e));
  }
}

std::string writeJsonText(Json value, JsonStyle style) {
  normaliseNumbers(value);
  return value.dump(style == JsonStyle::pretty ? 2 : -1, ' ', false, Json::error_handler_t::replace);
}

std::string writeJson(Json value, JsonStyle style) {
  std::string text = writeJsonText(std::move(value), style);
  text.push_back('\n');
  return text;
}

std::string JsonPath::text() const {
  std::vector<const JsonPath*> frames;
  for (const JsonPath* frame = this; frame != nullptr && frame->parent_ != nullptr; frame = frame->parent_)
    frames.push_back(frame);
  std::string out;
  for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
    const JsonPath& frame = **it;
    if (frame.isIndex_) {
      out += "[" + std::to_string(frame.index_) + "]";
    } else {
      if (!out.empty()) out += ".";
      out += frame.key_;
    }
  }
  return out;
}

namespace {
std::string located(const std::string& description, const JsonPath& path) {
  std::string where = path.text();
  return where.empty() ? description : description + " at '" + where + "'";
}
}  // namespace

void throwDataCorrupted(const std::string& description, const JsonPath& path) {
  throw JsonError(JsonErrorKind::dataCorrupted, description, path.text());
}

void throwTypeMismatch(std::string_view expected, const JsonPath& path) {
  throw JsonError(JsonErrorKind::typeMismatch, located("expected " + std::string(expected), path), path.text());
}

const Json& requireObject(const Json& value, const JsonPath& path) {
  if (!value.is_object()) throwTypeMismatch("an object, found " + describeType(value), path);
  return value;
}

const Json& requireMember(const Json& object, std::string_view key, const JsonPath& path) {
  requireObject(object, path);
  auto it = object.find(key);
  if (it == object.end()) {
    JsonPath at = path.key(key);
    throw JsonError(JsonErrorKind::keyNotFound, located("missing required key '" + std::string(key) + "'", path),
                    at.text());
  }
  return *it;
}

const Json* optionalMember(const Json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

std::string readString(const Json& value, const JsonPath& path) {
  if (!value.is_string()) throwTypeMismatch("a string, found " + describeType(value), path);
  return toNFC(value.get_ref<const std::string&>());
}

double readDouble(const Json& value, const JsonPath& path) {
  if (!value.is_number()) throwTypeMismatch("a number, found " + describeType(value), path);
  return value.get<double>();
}

std::int64_t readInt64(const Json& value, const JsonPath& path) {
  if (value.is_number_integer()) {
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
      throwTypeMismatch("an integer within the signed 64-bit range", path);
    return value.get<std::int64_t>();
  }
  if (value.is_number_float()) {
    double x = value.get<double>();
    // -2^63 is exact; 2^63 is already out of range.
    if (std::trunc(x) == x && x >= -9223372036854775808.0 && x < 9223372036854775808.0)
      return static_cast<std::int64_t>(x);
    throwTypeMismatch("an integer, found " + formatNumber(x), path);
  }
  throwTypeMismatch("an integer, found " + describeType(value), path);
}

bool readBool(const Json& value, const JsonPath& path) {
  if (!value.is_boolean()) throwTypeMismatch("a boolean, found " + describeType(value), path);
  return value.get<bool>();
}

const Json::array_t& readArray(const Json& value, const JsonPath& path) {
  if (!value.is_array()) throwTypeMismatch("an array, found " + describeType(value), path);
  return value.get_ref<const Json::array_t&>();
}

}  // namespace quorbelui::foundation
