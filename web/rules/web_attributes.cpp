#include "web/rules/web_attributes.hpp"

#include "kernel/rules/pre_order.hpp"
#include "web/snapshot/css_geometry.hpp"
#include "web/text_trimming.hpp"

#include <cmath>

#include "platform/foundation/unicode.hpp"

namespace quorbelui::web {

std::optional<bool> boolAttribute(NodeView node, std::string_view key) {
  const AttributeValue* value = node.attribute(key);
  return value ? value->boolValue() : std::nullopt;
}

std::optional<bool> boolAttribute(const SemanticNode& node, std::string_view key) {
  return boolAttribute(NodeView(node), key);
}

const std::string* stringAttribute(NodeView node, std::string_view key) {
  const AttributeValue* value = node.attribute(key);
  return value ? value->stringIf() : nullptr;
}

const std::string* stringAttribute(const SemanticNode& node, std::string_view key) {
  return stringAttribute(NodeView(node), key);
}

std::optional<double> numberAttribute(NodeView node, std::string_view key) {
  const AttributeValue* value = node.attribute(key);
  return value ? value->numberValue() : std::nullopt;
}

std::optional<double> numberAttribute(const SemanticNode& node, std::string_view key) {
  return numberAttribute(NodeView(node), key);
}

std::optional<std::int64_t> integralAttribute(const SemanticNode& node, std::string_view key) {
  return integralAttribute(NodeView(node), key);
}

std::optional<std::int64_t> integralAttribute(NodeView node, std::string_view key) {
  std::optional<double> number = numberAttribute(node, key);
  // 2^63 is the first double above the signed 64-bit range.
  if (!number || !std::isfinite(*number) || std::trunc(*number) != *number || *number < -9223372036854775808.0 ||
      *number >= 9223372036854775808.0)
    return std::nullopt;
  return static_cast<std::int64_t>(*number);
}

bool isTrue(NodeView node, std::string_view key) { return boolAttribute(node, key) == true; }

bool isTrue(const SemanticNode& node, std::string_view key) { return isTrue(NodeView(node), key); }

bool sameFrameValue(const SemanticNode& a, const SemanticNode& b) {
  const AttributeValue* x = a.attribute(keys::frame);
  const AttributeValue* y = b.attribute(keys::frame);
  if (x == nullptr || y == nullptr) return x == y;
  return *x == *y;
}

bool isBlank(std::string_view text) {
  for (char32_t c : foundation::codePoints(text))
    if (!foundation::isWhitespace(c)) return false;
  return true;
}

bool paintsNoGlyphs(const SemanticNode& text) {
  return isTrue(text, keys::glyphsUnpainted) || (text.frame.width == 0 && text.frame.height == 0);
}

bool hasTag(NodeView node, std::string_view tag) {
  const std::string* value = stringAttribute(node, keys::tag);
  return value != nullptr && *value == tag;
}

bool hasTag(const SemanticNode& node, std::string_view tag) { return hasTag(NodeView(node), tag); }

bool isGeneratedContent(const SemanticNode& node) {
  const std::string* tag = stringAttribute(node, keys::tag);
  return tag != nullptr && tag->rfind("::", 0) == 0;
}

bool isOutOfFlow(const SemanticNode& node) {
  const std::string* position = stringAttribute(node, keys::position);
  return position != nullptr && (*position == "absolute" || *position == "fixed");
}

bool isGroupingBox(const SemanticNode& node) {
  Role::Kind kind = node.role.kind();
  return kind == Role::Kind::container || kind == Role::Kind::list || kind == Role::Kind::listRow;
}

bool isTabStop(const SemanticNode& node) {
  return isTrue(node, keys::isFocusable) && boolAttribute(node, keys::enabled) != false;
}

bool holdsAnythingShown(const SemanticNode& node) {
  bool shown = false;
  forEachInPreOrder(node,
                    [&](const SemanticNode& each) { shown = shown || (&each != &node && each.isVisible != false); });
  return shown;
}

bool marksOnlyAPlace(const SemanticNode& node) {
  return node.frame.isEmpty() && node.children.empty() && !node.role.isInteractive() &&
         !(node.text && !isBlank(*node.text));
}

bool paintsAFaceOfItsOwn(const SemanticNode& node) {
  return node.attribute(keys::colorBackground) != nullptr || isTrue(node, keys::decorationPainted);
}

bool isUnusedEmptyMark(const SemanticNode& node) {
  return isTrue(node, keys::withdrawn) && node.children.empty() && (!node.text || isBlank(*node.text)) &&
         !paintsAFaceOfItsOwn(node);
}

std::string textContent(const SemanticNode& node) {
  std::string text;
  forEachInPreOrder(node, [&](const SemanticNode& each) {
    if (each.role.kind() == Role::Kind::text && each.text) text += *each.text + " ";
  });
  return trimmedWhitespace(text);
}

std::vector<Rect> textLineFragments(NodeView text) {
  std::string prefix(keys::textFragment);
  std::optional<std::int64_t> count = integralAttribute(text, prefix + std::string(keys::countSuffix));
  if (!count || *count < 1) return {text.frame};
  std::vector<Rect> fragments;
  for (std::int64_t k = 0; k < *count; ++k)
    if (std::optional<Rect> fragment = rectAttribute(prefix + std::to_string(k), text.attributes))
      fragments.push_back(*fragment);
  return fragments;
}

}  // namespace quorbelui::web
