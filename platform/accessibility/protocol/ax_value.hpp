#pragma once
// The values an element's attributes carry over the bus, written as
// {"t":kind,"v":...}: s text, n number, b boolean, e element (the
// application is element 1), a elements, p point, z size, l texts.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/foundation/json_reader.hpp"
#include "platform/foundation/json_writer.hpp"
#include "platform/ui/geometry.hpp"

namespace quorbelui::platform::accessibility {

// An element of one application, stable while the thing it stands for lives.
struct AxElementRef {
  std::uint64_t id = 0;
  friend bool operator==(const AxElementRef&, const AxElementRef&) = default;
};

inline constexpr AxElementRef kApplicationElement{1};

using AxElementList = std::vector<AxElementRef>;
using AxTexts = std::vector<std::string>;
using AxValue = std::variant<std::string, double, bool, AxElementRef, AxElementList, ui::Point, ui::Size, AxTexts>;

void writeAxValue(foundation::JsonWriter& out, const AxValue& value);
// Fails with a BusProtocolError for an unknown kind, a text over the text
// limit or a list over the list limit.
AxValue readAxValue(foundation::JsonValue value, const foundation::JsonPath& path);

// Shared by the readers of the bus: a list over the list limit is refused.
foundation::JsonArray readBoundedArray(foundation::JsonValue value, const foundation::JsonPath& path);
std::string readBoundedText(foundation::JsonValue value, const foundation::JsonPath& path);
ui::Point readPoint(foundation::JsonValue value, const foundation::JsonPath& path);
void writePoint(foundation::JsonWriter& out, ui::Point point);

}  // namespace quorbelui::platform::accessibility
