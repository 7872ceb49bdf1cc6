#pragma once
// Rectangles stored on a node as four number attributes: prefix + "X", "Y", "Width", "Height".

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "kernel/tree/semantic_node.hpp"

namespace quorbelui::web {

// The rectangle when all four keys hold numbers; no range or finiteness check.
std::optional<Rect> rectAttribute(std::string_view prefix, const Attributes& attributes);
// Writes the four numbers, replacing any earlier value under the same keys.
void setRectAttribute(std::string_view prefix, const Rect& rect, Attributes& attributes);
// The rectangle when its members, width + x and height + y are finite and its size is not negative;
// otherwise WebBrowserError invalidCDPResponse "invalid web scroll geometry".
Rect validatedScrollRect(double x, double y, double width, double height);

// The four keys of a rectangle attribute, in the order X, Y, Width, Height.
std::array<std::string, 4> rectAttributeKeys(std::string_view prefix);

}  // namespace quorbelui::web
