#pragma once
// Typed reading of the "web." node attributes that the web rules read: a
// value of another kind than asked for counts as absent.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <vector>

#include "kernel/tree/node_view.hpp"
#include "kernel/tree/semantic_node.hpp"
#include "web/snapshot/web_attribute_keys.hpp"

namespace quorbelui::web {

// Each reads a node or a view of one alike.
std::optional<bool> boolAttribute(NodeView node, std::string_view key);
std::optional<bool> boolAttribute(const SemanticNode& node, std::string_view key);
const std::string* stringAttribute(NodeView node, std::string_view key);
const std::string* stringAttribute(const SemanticNode& node, std::string_view key);
std::optional<double> numberAttribute(NodeView node, std::string_view key);
std::optional<double> numberAttribute(const SemanticNode& node, std::string_view key);
// A number that is integral and representable as a 64-bit signed integer.
std::optional<std::int64_t> integralAttribute(NodeView node, std::string_view key);
std::optional<std::int64_t> integralAttribute(const SemanticNode& node, std::string_view key);
// The boolean is present and true.
bool isTrue(NodeView node, std::string_view key);
bool isTrue(const SemanticNode& node, std::string_view key);
// Both nodes lack "web.frame", or both carry equal values of it.
bool sameFrameValue(const SemanticNode& a, const SemanticNode& b);
// The text is empty or only white space and line breaks.
bool isBlank(std::string_view text);
// Text whose glyphs paint nothing: in a transparent colour ("web.glyphsUnpainted"), or laid out with no extent on
// either axis, as text set in a font of no size is (a line squeezed narrow keeps its height).
bool paintsNoGlyphs(const SemanticNode& text);
// The node's "web.tag" is the given one (lower case, as the capture writes it).
bool hasTag(NodeView node, std::string_view tag);
bool hasTag(const SemanticNode& node, std::string_view tag);
// The node stands for generated content: its "web.tag" begins with "::" (::before, ::after, ::marker).
bool isGeneratedContent(const SemanticNode& node);
// The node is taken out of the flow: its "web.position" is "absolute" or "fixed", so it pushes nothing aside.
bool isOutOfFlow(const SemanticNode& node);
// The node is a box that groups others: a container, a list or a list's row.
bool isGroupingBox(const SemanticNode& node);
// In the tab order: focusable and enabled. A control hidden from sight only (clipped to nothing, transparent) still
// takes focus; one that is not rendered at all is not in the tree.
bool isTabStop(const SemanticNode& node);
// Some descendant of the node (not the node itself) is shown: its isVisible is not false.
bool holdsAnythingShown(const SemanticNode& node);
// An element that takes no room and holds nothing: a link target or id anchor (<a id="end"></a>).
bool marksOnlyAPlace(const SemanticNode& node);

// The element paints a face of its own: a background colour, or a border, a background image or a shadow.
bool paintsAFaceOfItsOwn(const SemanticNode& node);

// An element its author withdrew from use ("web.withdrawn") that holds nothing and paints nothing of its own: no
// children, no name, no background or decoration (the empty anchor a document generator opens each code line
// with). No one sees, hears or reaches it.
bool isUnusedEmptyMark(const SemanticNode& node);
// The texts of the node's text descendants in order, joined by spaces and trimmed.
std::string textContent(const SemanticNode& node);
// The measured line fragments of a text node ("web.textFragment" 0, 1, ...), or its frame when it has none.
std::vector<Rect> textLineFragments(NodeView text);

}  // namespace quorbelui::web
