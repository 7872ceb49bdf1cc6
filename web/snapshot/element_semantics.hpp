#pragma once
// What a DOM node is to a user: its role from tag and attributes, whether the
// page makes it interactive, and its accessible name. Pure functions of one
// document's columns; layout and styles are never consulted.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "kernel/tree/role.hpp"

namespace quorbelui::web {

// One element's attributes, name to value, as the snapshot lists them.
using ElementAttributes = std::unordered_map<std::string, std::string>;

inline constexpr std::int64_t kElementNode = 1;
inline constexpr std::int64_t kTextNode = 3;
inline constexpr std::int64_t kDocumentNode = 9;

Role webRole(std::string_view tag, const ElementAttributes& attributes);
// In the keyboard's focus order by itself: a native control, a link with an address, media with controls, editable
// content, or any element given a tabindex. A role alone names what an element is; it takes no focus.
bool isKeyboardFocusableElement(std::string_view tag, const ElementAttributes& attributes);
// A graphics element of SVG (a group, a shape, text, a use, an image, the svg itself): one the browser lets take focus
// when a listener of focus is set on it, a tab stop though it has no tabindex.
bool isDrawingPartTakingFocusByListener(std::string_view tag);
// Taken out of the tab order by a negative tabindex: script and clicks focus it, Tab never lands on it.
bool isSkippedByTab(const ElementAttributes& attributes);
// Keyboard-focusable, or claiming an interactive role.
bool isInteractiveElement(std::string_view tag, const ElementAttributes& attributes);
using ElementPredicate = bool (*)(std::string_view tag, const ElementAttributes& attributes);
// The predicate for the elements among the first `count` nodes; false for other node types.
std::vector<bool> elementFlags(std::size_t count, const std::vector<std::int64_t>& nodeTypes,
                               const std::vector<std::string>& tags, const std::vector<ElementAttributes>& attributes,
                               ElementPredicate predicate);
// The pieces between Unicode white space joined by single spaces; nothing when there are none.
std::optional<std::string> normalizedText(const std::optional<std::string>& text);

// One document's columns, all of the same length; parents precede children.
struct NamingTables {
  const std::vector<std::string>& tags;
  const std::vector<std::int64_t>& nodeTypes;
  const std::vector<std::optional<std::string>>& values;
  const std::vector<ElementAttributes>& attributes;
  const std::vector<std::int64_t>& parents;
};

// The accessible name of every node, in node order.
std::vector<std::optional<std::string>> accessibleNames(const NamingTables& tables);

}  // namespace quorbelui::web
