#include "web/rules/spacing_separators.hpp"

#include <algorithm>
#include <optional>

#include "kernel/rules/pre_order.hpp"
#include "web/rules/web_attributes.hpp"
#include "web/snapshot/css_geometry.hpp"

namespace quorbelui::web {
namespace {

// How far (CSS pixels) a separator may reach into the boxes beside it.
constexpr double kSeparatorReach = 0.5;

// Some shown node of the subtree holds text that is not blank, whatever role the judged tree gave it.
bool holdsText(const SemanticNode& node) {
  bool found = false;
  forEachInPreOrder(node, [&](const SemanticNode& each) {
    found = found || (each.isVisible != false && each.text && !isBlank(*each.text));
  });
  return found;
}

// Content that takes no part in spacing (loose text between two blocks, an emphasised phrase on a line of its
// own) but stands in the gap between its neighbours: the gap holds it and is no space between them.
bool isContentBetween(const SemanticNode& node) {
  return node.isVisible != false && node.role.kind() == Role::Kind::spacer && node.frame.width > 0 &&
         node.frame.height > 0 && holdsText(node);
}

// A line break between two blocks lays out a blank line of its own: the author's gap, set apart from the rhythm of
// the blocks' margins.
bool isBlankLineBetween(const SemanticNode& node) {
  return node.isVisible != false && hasTag(node, "br") && node.frame.height > 0;
}

// A box with no area, nothing shown inside it and margins that keep space around it, content in the gap, or a
// blank line.
bool isSeparator(const SemanticNode& node) {
  if (isContentBetween(node) || isBlankLineBetween(node)) return true;
  if (node.isVisible == false || node.role.kind() == Role::Kind::spacer || isGeneratedContent(node)) return false;
  if (node.frame.width > 0 && node.frame.height > 0) return false;
  if (node.text && !isBlank(*node.text)) return false;
  if (!isBlank(textContent(node))) return false;
  for (const SemanticNode& child : node.children)
    if (child.isVisible != false && child.frame.width > 0 && child.frame.height > 0) return false;
  for (auto key : {keys::marginTop, keys::marginBottom, keys::marginLeft, keys::marginRight})
    if (numberAttribute(node, key).value_or(0) > 0) return true;
  return false;
}

// An empty box laid out with a length along one axis and no thickness across it (a span that a row stretches between
// two groups of its buttons, holding them apart at its two ends): it keeps its gap by its own length, on that axis
// alone. Whether it spans the row or the column is what it separates: a line of no height between two paragraphs
// keeps no vertical space.
std::optional<bool> strutAxisIsVertical(const SemanticNode& node) {
  if (node.isVisible == false || node.role.kind() == Role::Kind::spacer || isGeneratedContent(node))
    return std::nullopt;
  if ((node.text && !isBlank(*node.text)) || !isBlank(textContent(node)) || paintsAFaceOfItsOwn(node))
    return std::nullopt;
  for (const SemanticNode& child : node.children)
    if (child.isVisible != false && !child.frame.isEmpty()) return std::nullopt;
  if (node.frame.width > 0 && node.frame.height == 0) return false;
  if (node.frame.height > 0 && node.frame.width == 0) return true;
  return std::nullopt;
}

// A rule laid on a line between boxes of the line (an inline span one point wide whose border draws a bar between two
// groups of swatches): a face no thicker than kRuleThickness across the line that holds nothing. It keeps the gap
// around it on the axis it crosses: vertical for a flat rule, horizontal for an upright one.
constexpr double kRuleThickness = 2.0;
std::optional<bool> ruleAxisIsVertical(const SemanticNode& node) {
  if (node.isVisible == false || node.role.kind() != Role::Kind::spacer || !paintsAFaceOfItsOwn(node) ||
      holdsText(node) || node.frame.isEmpty())
    return std::nullopt;
  if (node.frame.width <= kRuleThickness && node.frame.height > node.frame.width) return false;
  if (node.frame.height <= kRuleThickness && node.frame.width > node.frame.height) return true;
  return std::nullopt;
}

// Along one axis (vertical or not), the box lies between the end of `first` and the start of `second`.
bool liesBetween(const Rect& box, const Rect& first, const Rect& second, bool vertical) {
  double start = vertical ? box.y : box.x;
  double end = vertical ? box.maxY() : box.maxX();
  double from = vertical ? first.maxY() : first.maxX();
  double to = vertical ? second.y : second.x;
  return from < to && start >= from - kSeparatorReach && end <= to + kSeparatorReach;
}

}  // namespace

SpacingSeparators::SpacingSeparators(const SemanticNode& root) {
  std::vector<const SemanticNode*> parents;
  forEachInPreOrder(root, [&](const SemanticNode& node) {
    std::vector<Separator> found;
    for (const SemanticNode& child : node.children) {
      if (isSeparator(child)) {
        found.push_back({child.frame, Axes::both});
      } else if (std::optional<bool> vertical = strutAxisIsVertical(child)) {
        found.push_back({child.frame, *vertical ? Axes::vertical : Axes::horizontal});
      } else if (std::optional<bool> across = ruleAxisIsVertical(child)) {
        found.push_back({child.frame, *across ? Axes::vertical : Axes::horizontal});
      }
      if (std::optional<Rect> space = rectAttribute(keys::typedSpace, child.attributes))
        found.push_back({*space, Axes::both});
    }
    if (found.empty()) return;
    frames_.push_back(std::move(found));
    parents.push_back(&node);
  });
  for (std::size_t i = 0; i < parents.size(); ++i)
    for (const SemanticNode& child : parents[i]->children) byChild_.emplace(&child, &frames_[i]);
}

bool SpacingSeparators::separate(const SemanticNode& previous, const SemanticNode& next) const {
  auto found = byChild_.find(&previous);
  if (found == byChild_.end()) return false;
  return std::any_of(found->second->begin(), found->second->end(), [&](const Separator& separator) {
    return (separator.axes != Axes::horizontal && liesBetween(separator.frame, previous.frame, next.frame, true)) ||
           (separator.axes != Axes::vertical && liesBetween(separator.frame, previous.frame, next.frame, false));
  });
}

}  // namespace quorbelui::web
