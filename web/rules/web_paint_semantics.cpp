#include "web/rules/web_paint_semantics.hpp"

#include <algorithm>
#include <cmath>

#include "web/rules/web_attributes.hpp"

namespace quorbelui::web::WebPaintSemantics {
namespace {

constexpr std::int64_t kMaximumDepth = 256;
constexpr double kLineSeparation = 0.5;

std::optional<double> larger(std::optional<double> a, std::optional<double> b) {
  if (!a) return b;
  if (!b) return a;
  return std::max(*a, *b);
}

std::optional<double> smaller(std::optional<double> a, std::optional<double> b) {
  if (!a) return b;
  if (!b) return a;
  return std::min(*a, *b);
}

template <typename Item, typename ClipOf>
std::optional<Clip> fold(const std::vector<Item>& items, ClipOf clipOf) {
  std::optional<Clip> result;
  for (const Item& item : items) {
    const std::optional<Clip> clip = clipOf(item);
    if (!clip) continue;
    result = result ? Clip::intersection(*result, *clip) : *clip;
  }
  return result;
}

bool isNonEmpty(const std::string* text) { return text != nullptr && !text->empty(); }

}  // namespace

Clip Clip::of(const Rect& rect) { return Clip{rect.x, rect.maxX(), rect.y, rect.maxY()}; }

std::optional<Rect> Clip::clamp(const Rect& rect) const {
  double left = rect.x;
  double right = rect.x + rect.width;
  double top = rect.y;
  double bottom = rect.y + rect.height;
  if (minX && *minX > left) left = *minX;
  if (maxX && *maxX < right) right = *maxX;
  if (minY && *minY > top) top = *minY;
  if (maxY && *maxY < bottom) bottom = *maxY;
  if (left < right && top < bottom) return Rect{left, top, right - left, bottom - top};
  return std::nullopt;
}

Clip Clip::intersection(const Clip& a, const Clip& b) {
  return Clip{larger(a.minX, b.minX), smaller(a.maxX, b.maxX), larger(a.minY, b.minY), smaller(a.maxY, b.maxY)};
}

Boundary::Boundary(Clip clip, const SemanticNode& node) : clip(clip), depth(integralAttribute(node, keys::domDepth)) {
  if (const std::string* value = stringAttribute(node, keys::frame)) frame = *value;
}

bool Boundary::isEscaped(const SemanticNode& node) const {
  std::optional<std::pair<std::int64_t, std::int64_t>> depths = positioning(node);
  if (!depths || !depth || *depth < 0 || *depth > kMaximumDepth) return false;
  if (!frame || frame->empty()) return false;
  const std::string* nodeFrame = stringAttribute(node, keys::frame);
  if (nodeFrame == nullptr || *nodeFrame != *frame) return false;
  auto [root, containingBlock] = *depths;
  return containingBlock < *depth && *depth < root;
}

std::optional<Clip> boundaryClip(const std::vector<Boundary>& boundaries) {
  return fold(boundaries, [](const Boundary& boundary) { return std::optional<Clip>(boundary.clip); });
}

std::optional<Clip> combinedClip(const std::vector<std::optional<Clip>>& clips) {
  return fold(clips, [](const std::optional<Clip>& clip) { return clip; });
}

std::optional<std::pair<std::int64_t, std::int64_t>> positioning(const SemanticNode& node) {
  std::optional<std::int64_t> depth = integralAttribute(node, keys::domDepth);
  std::optional<std::int64_t> root = integralAttribute(node, keys::positioningRootDepth);
  std::optional<std::int64_t> containingBlock = integralAttribute(node, keys::containingBlockDepth);
  if (!depth || !root || !containingBlock) return std::nullopt;
  if (*depth > kMaximumDepth || *root < 0 || *root > *depth || *containingBlock < -1 || *containingBlock >= *root)
    return std::nullopt;
  return std::pair{*root, *containingBlock};
}

bool clipsOverflow(const std::string* value) { return value != nullptr && (*value == "hidden" || *value == "clip"); }

bool scrollsOverflow(const std::string* value) { return value != nullptr && (*value == "auto" || *value == "scroll"); }

bool isInlineContent(const SemanticNode& node) {
  if (node.role.kind() == Role::Kind::text) return true;
  if (node.role.kind() != Role::Kind::container) return false;
  return boolAttribute(node, keys::inlineCandidate).value_or(false);
}

bool isFontBoxOnlyOverlap(const SemanticNode& a, const SemanticNode& b, double topA, double topB) {
  bool aInline =
      a.role.kind() == Role::Kind::text || (a.role.kind() == Role::Kind::container && isTrue(a, keys::inlineCandidate));
  if (!aInline || !isInlineContent(b)) return false;
  if (!isTrue(a, keys::fontBoxOnly) || !isTrue(b, keys::fontBoxOnly)) return false;
  const std::string* contextA = stringAttribute(a, keys::inlineFormattingContext);
  const std::string* contextB = stringAttribute(b, keys::inlineFormattingContext);
  if (!isNonEmpty(contextA) || contextB == nullptr || *contextA != *contextB) return false;
  const std::string* frameA = stringAttribute(a, keys::frame);
  const std::string* frameB = stringAttribute(b, keys::frame);
  if (!isNonEmpty(frameA) || frameB == nullptr || *frameA != *frameB) return false;
  return std::abs(topA - topB) > kLineSeparation;
}

bool isPresentationOnly(const SemanticNode& node) {
  return boolAttribute(node, keys::presentationOnly).value_or(false);
}

std::optional<Clip> overflowClip(const SemanticNode& node) {
  bool x = clipsOverflow(stringAttribute(node, keys::overflowX));
  bool y = clipsOverflow(stringAttribute(node, keys::overflowY));
  if (!x && !y) return std::nullopt;
  Clip clip;
  if (x) {
    clip.minX = node.frame.x;
    clip.maxX = node.frame.maxX();
  }
  if (y) {
    clip.minY = node.frame.y;
    clip.maxY = node.frame.maxY();
  }
  return clip;
}

bool resetsAsFixed(const SemanticNode& node, bool inFixed) {
  const std::string* position = stringAttribute(node, keys::position);
  return position != nullptr && *position == "fixed" && !inFixed && !positioning(node);
}

bool childrenInFixed(const SemanticNode& node, bool inFixed) {
  return inFixed || boolAttribute(node, keys::fixedContainer).value_or(false);
}

bool isFixedToViewport(const SemanticNode& node, bool inFixed) {
  const std::string* position = stringAttribute(node, keys::position);
  if (position == nullptr || *position != "fixed") return false;
  if (auto depths = positioning(node)) return depths->second == -1;
  return !inFixed;
}

std::vector<Boundary> keptBoundaries(const std::vector<Boundary>& boundaries, const SemanticNode& node, bool inFixed) {
  std::vector<Boundary> kept;
  if (resetsAsFixed(node, inFixed)) return kept;
  for (const Boundary& boundary : boundaries)
    if (!boundary.isEscaped(node)) kept.push_back(boundary);
  return kept;
}

}  // namespace quorbelui::web::WebPaintSemantics
