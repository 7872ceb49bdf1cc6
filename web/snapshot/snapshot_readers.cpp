#include "web/snapshot/snapshot_readers.hpp"

#include <algorithm>
#include <cmath>

#include "platform/foundation/unicode.hpp"

namespace quorbelui::web {
namespace {

constexpr std::string_view kStringIndexOutOfRange = "DOM snapshot: string index out of range";
constexpr std::string_view kMissingIntegerColumn = "DOM snapshot: missing integer column";
constexpr std::string_view kInvalidIntegerIndex = "DOM snapshot: invalid integer index";
constexpr std::string_view kInvalidSparseColumn = "DOM snapshot: invalid sparse column";
constexpr std::string_view kInvalidSparseColumnLengths = "DOM snapshot: invalid sparse column lengths";
constexpr std::string_view kInvalidClickableColumn = "DOM snapshot: invalid clickable column";
constexpr std::string_view kInvalidClickableIndex = "DOM snapshot: invalid clickable index";
constexpr std::string_view kInvalidRectangle = "DOM snapshot: invalid rectangle";
constexpr std::string_view kNonFiniteRectangle = "DOM snapshot: non-finite rectangle";
constexpr std::string_view kNegativeRectangleExtent = "DOM snapshot: negative rectangle extent";
constexpr std::string_view kRectangleCoordinateOverflow = "DOM snapshot: rectangle coordinate overflow";
constexpr std::string_view kLineCoordinateOutOfRange = "DOM snapshot: text box line coordinate out of range";
constexpr std::string_view kFragmentUnionOverflow = "DOM snapshot: layout fragment union overflow";

// 2^63 as a double, the first value past the 64-bit range.
constexpr double kSnapshotReadersTwoTo63 = 9223372036854775808.0;

double rectangleMember(const CDPValue& value) {
  double number = 0;
  if (const auto* integer = value.get<std::int64_t>()) {
    number = static_cast<double>(*integer);
  } else if (const auto* real = value.get<double>()) {
    number = *real;
  } else {
    throw snapshotFailure(kNonFiniteRectangle);
  }
  if (!std::isfinite(number)) throw snapshotFailure(kNonFiniteRectangle);
  return number;
}

}  // namespace

WebBrowserError snapshotFailure(std::string_view detail) {
  return WebBrowserError::invalidCDPResponse(std::string(detail));
}

const std::string& snapshotString(std::int64_t index, const StringTable& strings) {
  if (index < 0 || index >= static_cast<std::int64_t>(strings.size())) throw snapshotFailure(kStringIndexOutOfRange);
  return strings[static_cast<std::size_t>(index)];
}

std::vector<std::string> lowercasedSnapshotStrings(const std::vector<std::int64_t>& indices,
                                                   const StringTable& strings) {
  std::vector<std::string> out;
  out.reserve(indices.size());
  // The browser writes an empty string as index -1 (the name of a doctype without one, <!doctype>).
  for (std::int64_t index : indices)
    out.push_back(index == -1 ? std::string() : foundation::toLowerCase(snapshotString(index, strings)));
  return out;
}

std::vector<std::string> snapshotStrings(const std::vector<std::int64_t>& indices, const StringTable& strings) {
  std::vector<std::string> out;
  out.reserve(indices.size());
  for (std::int64_t index : indices) out.push_back(snapshotString(index, strings));
  return out;
}

std::vector<std::int64_t> integerColumn(const CDPValue* value) {
  const CDPValue::Array* items = value ? value->get<CDPValue::Array>() : nullptr;
  if (!items) throw snapshotFailure(kMissingIntegerColumn);
  std::vector<std::int64_t> out;
  out.reserve(items->size());
  for (const CDPValue& item : *items) {
    const auto* integer = item.get<std::int64_t>();
    if (!integer) throw snapshotFailure(kInvalidIntegerIndex);
    out.push_back(*integer);
  }
  return out;
}

std::unordered_map<std::int64_t, std::int64_t> sparseIntegerColumn(const CDPValue* value) {
  if (!value) return {};
  if (!value->get<CDPValue::Object>()) throw snapshotFailure(kInvalidSparseColumn);
  std::vector<std::int64_t> indices = integerColumn(value->member("index"));
  std::vector<std::int64_t> values = integerColumn(value->member("value"));
  std::unordered_map<std::int64_t, std::int64_t> out;
  out.reserve(indices.size());
  for (std::size_t k = 0; k < indices.size() && k < values.size(); ++k) out.emplace(indices[k], values[k]);
  if (indices.size() != values.size() || out.size() != indices.size())
    throw snapshotFailure(kInvalidSparseColumnLengths);
  return out;
}

std::unordered_set<std::int64_t> clickableIndices(const CDPValue* value, std::int64_t nodeCount) {
  if (!value) return {};
  if (!value->get<CDPValue::Object>()) throw snapshotFailure(kInvalidClickableColumn);
  std::vector<std::int64_t> indices = integerColumn(value->member("index"));
  if (static_cast<std::int64_t>(indices.size()) > nodeCount) throw snapshotFailure(kInvalidClickableIndex);
  std::unordered_set<std::int64_t> out(indices.begin(), indices.end());
  if (out.size() != indices.size()) throw snapshotFailure(kInvalidClickableIndex);
  for (std::int64_t index : indices)
    if (index < 0 || index >= nodeCount) throw snapshotFailure(kInvalidClickableIndex);
  return out;
}

Rect snapshotRectangle(const CDPValue& value) {
  const CDPValue::Array* members = value.get<CDPValue::Array>();
  if (!members || members->size() != 4) throw snapshotFailure(kInvalidRectangle);
  Rect rect{rectangleMember((*members)[0]), rectangleMember((*members)[1]), rectangleMember((*members)[2]),
            rectangleMember((*members)[3])};
  if (rect.width < 0 || rect.height < 0) throw snapshotFailure(kNegativeRectangleExtent);
  if (!std::isfinite(rect.x + rect.width) || !std::isfinite(rect.y + rect.height))
    throw snapshotFailure(kRectangleCoordinateOverflow);
  return rect;
}

std::vector<Rect> snapshotRectangles(const CDPValue::Array& values) {
  std::vector<Rect> out;
  out.reserve(values.size());
  for (const CDPValue& value : values) out.push_back(snapshotRectangle(value));
  return out;
}

std::vector<std::int64_t> lineCoordinates(const std::vector<Rect>& rectangles) {
  std::vector<std::int64_t> out;
  out.reserve(rectangles.size());
  for (const Rect& rect : rectangles) {
    double twice = 2 * rect.y;
    double rounded = std::trunc(twice + std::copysign(0.49999999999999994, twice));
    if (!(rounded > -9.223372036854778e18 && rounded < 9.223372036854776e18))
      throw snapshotFailure(kLineCoordinateOutOfRange);
    out.push_back(static_cast<std::int64_t>(rounded));
  }
  return out;
}

Rect unionFragment(const Rect& first, const Rect& second) {
  if (second.isEmpty()) return first;
  if (first.isEmpty()) return second;
  double x = std::min(first.x, second.x);
  double y = std::min(first.y, second.y);
  Rect out{x, y, std::max(first.maxX(), second.maxX()) - x, std::max(first.maxY(), second.maxY()) - y};
  if (!std::isfinite(out.width) || !std::isfinite(out.height)) throw snapshotFailure(kFragmentUnionOverflow);
  return out;
}

const CDPValue* memberOf(const CDPValue::Object& object, const std::string& name) {
  auto it = object.find(name);
  return it == object.end() ? nullptr : &it->second;
}

const CDPValue::Array* arrayMemberOf(const CDPValue::Object& object, const std::string& name) {
  const CDPValue* value = memberOf(object, name);
  return value ? value->get<CDPValue::Array>() : nullptr;
}

std::optional<double> numericValue(const CDPValue* value) {
  if (!value) return std::nullopt;
  if (const auto* integer = value->get<std::int64_t>()) return static_cast<double>(*integer);
  if (const auto* number = value->get<double>()) return *number;
  return std::nullopt;
}

std::optional<std::int64_t> integralValue(double value) {
  if (!(value == std::trunc(value)) || value < -kSnapshotReadersTwoTo63 || value >= kSnapshotReadersTwoTo63)
    return std::nullopt;
  return static_cast<std::int64_t>(value);
}

std::optional<std::int64_t> frameIdIndex(const CDPValue* value) {
  if (!value) return std::nullopt;
  if (const auto* integer = value->get<std::int64_t>()) return *integer;
  if (const auto* number = value->get<double>()) return integralValue(*number);
  return std::nullopt;
}

}  // namespace quorbelui::web
