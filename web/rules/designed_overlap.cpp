#include "web/rules/designed_overlap.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kernel/rules/pre_order.hpp"
#include "web/rules/blank_boxes.hpp"
#include "web/rules/paint_order.hpp"
#include "web/rules/web_attributes.hpp"
#include "web/text_trimming.hpp"

namespace quorbelui::web::WebLint {
namespace {

constexpr double kBorderSeam = 1.0;
constexpr double kLineSeparation = 0.5;
constexpr double kLeadingShare = 0.25;
constexpr double kBandShare = 1.0 / 5;

std::string nameOf(const SemanticNode& control) {
  if (control.text && !isBlank(*control.text)) return trimmedWhitespace(*control.text);
  const std::string* label = stringAttribute(control, keys::accessibilityLabel);
  return label ? trimmedWhitespace(*label) : std::string();
}

bool labels(const SemanticNode& label, const SemanticNode& control, const LabelTexts& texts) {
  if (!control.role.isInteractive()) return false;
  auto found = texts.find(&label);
  return found != texts.end() && !found->second.empty() && found->second == nameOf(control);
}

// Without text and without children other than generated decoration.
bool isEmptyBox(const SemanticNode& node) {
  return std::all_of(node.children.begin(), node.children.end(), isGeneratedContent) &&
         node.role.kind() == Role::Kind::container && !node.text &&
         isTrue(node, keys::interactionMeasured) && boolAttribute(node, keys::isClickable) == false &&
         boolAttribute(node, keys::isFocusable) == false;
}

double middle(const Rect& rect) { return rect.y + rect.height / 2; }

// Text, or an element other than a picture that flows in it: its fragments are the boxes of its lines.
bool isLineOfText(const SemanticNode& node) {
  if (node.role.kind() == Role::Kind::text) return true;
  return node.role.kind() != Role::Kind::image && isTrue(node, keys::inlineCandidate) &&
         !isTrue(node, keys::inlineNonHTML);
}

bool isLayer(const SemanticNode& node) {
  const std::string* position = stringAttribute(node, keys::position);
  return position != nullptr && (*position == "absolute" || *position == "fixed");
}

// The mouse passes through the node and all it holds, and it holds no control.
bool isSetAside(const SemanticNode& node) {
  bool holdsControl = false;
  forEachInPreOrder(node, [&](const SemanticNode& each) { holdsControl = holdsControl || each.role.isInteractive(); });
  return isTrue(node, keys::ignoresPointer) && !holdsControl;
}

bool isIndicatorOver(const SemanticNode& indicator, const SemanticNode& content) {
  return isEmptyBox(indicator) && isLayer(indicator) && isSetAside(content);
}

}  // namespace

bool isBusyVeil(const SemanticNode& a, const SemanticNode& b) { return isIndicatorOver(a, b) || isIndicatorOver(b, a); }

bool paintsNothingWithin(const SemanticNode& node) {
  return node.children.empty() && !node.text && isTrue(node, keys::paintsOutsideOnly);
}

bool isLayeredDecoration(const SemanticNode& a, const SemanticNode& b) {
  return isEmptyBox(a) && isEmptyBox(b) && (isLayer(a) || isLayer(b));
}

// The inner box lies within the field's box and meets its content box along no more than a seam.
bool liesInPaddingOf(const SemanticNode& inner, const SemanticNode& field) {
  if (field.role.kind() != Role::Kind::textField) return false;
  const std::optional<Rect> content = rectAttribute(keys::contentBox, field.attributes);
  if (!content) return false;
  const Rect& box = inner.frame;
  const Rect& outer = field.frame;
  const bool within = box.x >= outer.x - kBorderSeam && box.maxX() <= outer.maxX() + kBorderSeam &&
                      box.y >= outer.y - kBorderSeam && box.maxY() <= outer.maxY() + kBorderSeam;
  const std::optional<Rect> common = box.intersection(*content);
  return within && (!common || isBorderSeam(*common));
}

bool isInFieldPadding(const SemanticNode& a, const SemanticNode& b) {
  return liesInPaddingOf(a, b) || liesInPaddingOf(b, a);
}

bool isFieldInLayers(const SemanticNode& later, const SemanticNode& earlier) {
  return later.role.kind() == Role::Kind::textField && earlier.role == later.role && later.frame == earlier.frame &&
         !later.attribute(keys::colorBackground) && paintsOverEarlierSibling(later, earlier);
}

bool isSliderOnSharedTrack(const SemanticNode& a, const SemanticNode& b) {
  auto isRange = [](const SemanticNode& node) {
    const std::string* type = stringAttribute(node, keys::inputType);
    return node.role.kind() == Role::Kind::slider && type != nullptr && *type == "range" && isTabStop(node) &&
           !isTrue(node, keys::skippedByTab);
  };
  return isRange(a) && isRange(b) && a.frame == b.frame;
}

bool isEmptySpace(const SemanticNode& node) {
  const std::string* position = stringAttribute(node, keys::position);
  return node.children.empty() && !node.text && node.role.kind() == Role::Kind::container && position &&
         *position == "static" && !isTrue(node, keys::inlineCandidate) && !node.attribute(keys::colorBackground) &&
         !isTrue(node, keys::decorationPainted) && boolAttribute(node, keys::isClickable) == false;
}

bool isEmptyLayer(const SemanticNode& node) {
  return node.children.empty() && isEmptyBox(node) && isLayer(node) && !paintsAFaceOfItsOwn(node) &&
         !showsContentOfItsOwn(node);
}

bool isUnpaintedShape(const SemanticNode& node) {
  return node.children.empty() && !node.text && isTrue(node, keys::shapeUnpainted);
}

namespace {

// A face at most this opaque lets text under it read through.
constexpr double kSeeThroughOpacity = 0.5;

bool isTranslucentFace(const SemanticNode& node) {
  std::optional<double> opacity = numberAttribute(node, keys::opacity);
  return opacity && *opacity <= kSeeThroughOpacity && !holdsContent(node);
}

}  // namespace

bool isTranslucentFaceBeside(const SemanticNode& a, const SemanticNode& b) {
  return (isTranslucentFace(a) && !holdsControl(b)) || (isTranslucentFace(b) && !holdsControl(a));
}

bool holdsControl(const SemanticNode& node) {
  bool found = false;
  forEachInPreOrder(node, [&](const SemanticNode& each) {
    found = found || (each.isVisible != false && (each.role.isInteractive() || isTrue(each, keys::isClickable) ||
                                                  isTrue(each, keys::isFocusable)));
  });
  return found;
}

std::set<const SemanticNode*> generatedContent(const SemanticNode& root) {
  std::set<const SemanticNode*> generated;
  forEachInPreOrder(root, [&](const SemanticNode& node) {
    if (!isGeneratedContent(node) || generated.count(&node)) return;
    forEachInPreOrder(node, [&](const SemanticNode& inside) { generated.insert(&inside); });
  });
  return generated;
}

bool isBorderSeam(const Rect& overlap) { return std::min(overlap.width, overlap.height) <= kBorderSeam; }

LabelTexts labelTexts(const SemanticNode& root) {
  LabelTexts texts;
  forEachInPreOrder(root, [&](const SemanticNode& node) {
    if (!hasTag(node, "label")) return;
    std::string text = textContent(node);
    forEachInPreOrder(node, [&](const SemanticNode& inside) { texts.try_emplace(&inside, text); });
  });
  return texts;
}

bool isLabelOfControl(const SemanticNode& a, const SemanticNode& b, const LabelTexts& texts) {
  return labels(a, b, texts) || labels(b, a, texts);
}

bool isTightLeading(const SemanticNode& a, const SemanticNode& b, const Rect& fragmentA, const Rect& fragmentB,
                    const Rect& overlap) {
  if (a.role.kind() != Role::Kind::text || b.role.kind() != Role::Kind::text) return false;
  if (!(std::abs(fragmentA.y - fragmentB.y) > kLineSeparation)) return false;
  return overlap.height <= kLeadingShare * std::min(fragmentA.height, fragmentB.height);
}

bool isBetweenLines(const SemanticNode& a, const SemanticNode& b, const Rect& fragmentA, const Rect& fragmentB,
                    const Rect& overlap) {
  if (!isLineOfText(a) || !isLineOfText(b)) return false;
  bool aAbove = middle(fragmentA) < middle(fragmentB);
  const Rect& upper = aAbove ? fragmentA : fragmentB;
  const Rect& lower = aAbove ? fragmentB : fragmentA;
  if (!(lower.y - upper.y > kLineSeparation) || !(lower.maxY() - upper.maxY() > kLineSeparation)) return false;
  double lineHeight = std::min({middle(lower) - middle(upper), upper.height, lower.height});
  return overlap.height <= kBandShare * lineHeight;
}

RubyPlaces rubyPlaces(const SemanticNode& root) {
  RubyPlaces places;
  forEachInPreOrder(root, [&](const SemanticNode& node) {
    if (!hasTag(node, "ruby") || places.count(&node)) return;
    forEachInPreOrder(node, [&](const SemanticNode& inside) { places.try_emplace(&inside, RubyPlace{&node, false}); });
    forEachInPreOrder(node, [&](const SemanticNode& inside) {
      if (hasTag(inside, "rt") || hasTag(inside, "rp"))
        forEachInPreOrder(inside, [&](const SemanticNode& annotation) { places[&annotation].annotation = true; });
    });
  });
  return places;
}

bool isRubyAnnotation(const SemanticNode& a, const SemanticNode& b, const RubyPlaces& places) {
  auto first = places.find(&a);
  auto second = places.find(&b);
  return first != places.end() && second != places.end() && first->second.ruby == second->second.ruby &&
         first->second.annotation != second->second.annotation;
}

}  // namespace quorbelui::web::WebLint
