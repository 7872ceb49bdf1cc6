#pragma once
// CSS readings of the computed styles of a document: which out-of-flow
// element positions a node and where its containing block is, which block
// container's inline formatting context an inline box or text belongs to,
// whether an inline box paints nothing of its own, and colours as hex text
// or as no paint at all.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/tree/geometry.hpp"
#include "web/snapshot/computed_styles.hpp"

namespace quorbelui::web {

// A node's merged layout: its rectangle and its row of computed styles.
struct LayoutEntry {
  Rect rect;
  StyleRow styles;
};
using LayoutByNode = std::vector<std::optional<LayoutEntry>>;

struct PositioningInterval {
  std::int64_t positioningRootDepth;
  // -1 for the initial containing block.
  std::int64_t containingBlockDepth;
  friend bool operator==(const PositioningInterval&, const PositioningInterval&) = default;
};

std::vector<std::optional<PositioningInterval>> positioningIntervals(const std::vector<std::int64_t>& parents,
                                                                     const std::vector<std::int64_t>& nodeTypes,
                                                                     const std::vector<std::int64_t>& depths,
                                                                     const LayoutByNode& layout);

// Per node: frame id + "/" + the backend id of the block container whose
// inline formatting context holds it.
std::vector<std::optional<std::string>> inlineFormattingContexts(const std::vector<std::int64_t>& parents,
                                                                 const std::vector<std::int64_t>& nodeTypes,
                                                                 const std::vector<std::string>& tags,
                                                                 const std::vector<std::int64_t>& backendIDs,
                                                                 const LayoutByNode& layout, std::string_view frameID);

// A length in CSS pixels ("12.5px"); none in any other unit or form.
std::optional<double> cssPixels(std::string_view value);

// The element's own transform, translate, rotate or scale moves or reshapes its box.
bool transformsShape(const StyleRow& row);
bool paintsNoBox(const StyleRow& row);
// Some border side has a width (CSS computes the width of an undrawn border
// style, none or hidden, as 0) and a colour that is not transparent, or the
// border is drawn by an image. A transparent border only takes room.
bool paintsBorder(const StyleRow& row);
// The box paints a border, a background image or a shadow.
bool paintsDecoration(const StyleRow& row);
// The box paints a picture as its background: an image from a URL over its box (not clipped to its text). A gradient
// is a face, like a colour.
bool paintsBackgroundPicture(const StyleRow& row);
// The box's only paint is a picture scaled to cover it (background-size: cover; no border, no shadow): the
// browser crops the picture to whatever box it gets, so a cut box shows the picture cropped, not broken.
bool paintsOnlyACoverPicture(const StyleRow& row);
// An outer box shadow is the box's only paint: no border, background, outline or inset shadow.
bool paintsOutsideOnly(const StyleRow& row);
// The fill and the stroke of an SVG shape with these styles each paint nothing: none, a transparent colour or no
// opacity. Such a shape shows nothing where it lies, though it may take the pointer there (the hit area of a legend
// entry, the layer a chart catches the mouse on).
bool paintsNoShapeInk(const StyleRow& row);
// The box is laid on a line as one unit, like a word (display inline-block, inline-flex, inline-grid or
// inline-table): the line breaking places it beside its neighbours and its baseline sets its height in the line.
bool isAtomicInline(const StyleRow& row);

// The box is placed out of its parent's flow: positioned absolute or fixed, or floated.
bool isOutOfFlow(const StyleRow& row);
// The box is laid out as a block of its parent's flow, not on a line (any display but inline ones, contents and
// none).
bool isBlockLevel(const StyleRow& row);

// The box inside the borders and paddings of a border box with these styles, never less than empty; none when a
// padding or border width is not in pixels.
std::optional<Rect> contentBox(const Rect& borderBox, const StyleRow& row);
// The box inside the borders of a border box whose face is only its border (no background colour or image, no
// inset shadow, no outline): its face paints nothing there. None for a box that paints more, or no border at all,
// or when a border width is not in pixels.
std::optional<Rect> unpaintedInterior(const Rect& borderBox, const StyleRow& row);
std::optional<std::string> cssColorToHex(std::string_view text);
// An rgb() or rgba() colour of no opacity at all: what it colours paints nothing.
bool isTransparentColor(std::string_view text);
std::string hexByte(int value);
std::string droppingLastCharacters(std::size_t count, std::string_view text);

}  // namespace quorbelui::web
