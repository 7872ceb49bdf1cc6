#pragma once
// Rectangles stored as node attributes, checked scroll rectangles, the
// arguments of CSS function values, and two CSS readings the assembly needs:
// whether clip or clip-path hides an element entirely, and whether its styles
// make it the containing block of fixed-position descendants.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/tree/node_view.hpp"
#include "kernel/tree/semantic_node.hpp"
#include "web/devtools/web_browser_error.hpp"
#include "web/snapshot/computed_styles.hpp"

namespace quorbelui::web {

// The rectangle when prefix + "X", "Y", "Width" and "Height" all hold
// numbers; no range or finiteness check.
std::optional<Rect> rectAttribute(std::string_view prefix, AttributesView attributes);
// The four keys of a rectangle attribute, in the order X, Y, Width, Height.
std::array<std::string, 4> rectAttributeKeys(std::string_view prefix);
// Writes the four numbers, replacing any earlier value under the same keys.
void setRectAttribute(std::string_view prefix, const Rect& rect, Attributes& attributes);
// The rectangle when all members and both far edges are finite and its size
// is not negative; otherwise invalidCDPResponse "invalid web scroll geometry".
Rect validatedScrollRect(double x, double y, double width, double height);
// The scroll-geometry failure, shared by everything that moves rectangles.
WebBrowserError invalidScrollGeometry();

// The text between prefix and a closing ")", split at commas and white
// space with empty pieces dropped; nothing when the value has another form.
std::optional<std::vector<std::string>> cssFunctionArguments(std::string_view value, std::string_view prefix);

bool isClippedAway(std::string_view position, std::string_view clip, std::string_view clipPath);

// The row must hold at least 14 values; later positions count as "none" when missing.
bool establishesFixedContainingBlock(const StyleRow& row);

void appendRect(std::vector<Rect>& rectangles, double x, double y, double width, double height);

}  // namespace quorbelui::web
