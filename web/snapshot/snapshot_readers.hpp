#pragma once
// Checked readers of the columns of a DOM snapshot: string references,
// integer columns, sparse and clickable columns, rectangles, text-box line
// keys and the union of one node's layout fragments. Each returns a fully
// checked value or throws WebBrowserError invalidCDPResponse with a
// "DOM snapshot: " text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "kernel/tree/geometry.hpp"
#include "web/devtools/cdp_value.hpp"
#include "web/devtools/web_browser_error.hpp"

namespace quorbelui::web {

using StringTable = std::vector<std::string>;

// The invalidCDPResponse error with this detail; every snapshot failure is one.
WebBrowserError snapshotFailure(std::string_view detail);

const std::string& snapshotString(std::int64_t index, const StringTable& strings);
// The strings lowercased, -1 read as the empty string.
std::vector<std::string> lowercasedSnapshotStrings(const std::vector<std::int64_t>& indices,
                                                   const StringTable& strings);
std::vector<std::string> snapshotStrings(const std::vector<std::int64_t>& indices, const StringTable& strings);

// An array of integer values; a missing value (null pointer) or any other
// form fails.
std::vector<std::int64_t> integerColumn(const CDPValue* value);
// {"index": [...], "value": [...]} as index -> value; absent gives an empty map.
std::unordered_map<std::int64_t, std::int64_t> sparseIntegerColumn(const CDPValue* value);
// {"index": [...]}: distinct node indices below nodeCount; absent gives none.
std::unordered_set<std::int64_t> clickableIndices(const CDPValue* value, std::int64_t nodeCount);

Rect snapshotRectangle(const CDPValue& value);
std::vector<Rect> snapshotRectangles(const CDPValue::Array& values);

// Twice each rectangle's top, rounded half away from zero.
std::vector<std::int64_t> lineCoordinates(const std::vector<Rect>& rectangles);

// The bounding box of two fragments; an empty operand gives the other.
Rect unionFragment(const Rect& first, const Rect& second);

// A document's "frameId" string index: an integer, or a number that is
// integral and fits a 64-bit integer; nothing for any other value.
std::optional<std::int64_t> frameIdIndex(const CDPValue* value);

// An object's member, or null when it has none.
const CDPValue* memberOf(const CDPValue::Object& object, const std::string& name);
// An object's member when it is an array, else null.
const CDPValue::Array* arrayMemberOf(const CDPValue::Object& object, const std::string& name);
// An integer (as the equal double) or a number; nothing for other values.
std::optional<double> numericValue(const CDPValue* value);

// The value as a 64-bit integer when it is integral and in range.
std::optional<std::int64_t> integralValue(double value);

}  // namespace quorbelui::web
