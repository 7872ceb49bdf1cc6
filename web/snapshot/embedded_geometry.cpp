#include "web/snapshot/embedded_geometry.hpp"

#include <array>
#include <cmath>
#include <optional>

#include "web/snapshot/css_geometry.hpp"
#include "web/snapshot/snapshot_readers.hpp"
#include "web/snapshot/web_attribute_keys.hpp"

namespace quorbelui::web {
namespace {

constexpr std::string_view kInvalidHitTestCoordinates = "invalid document hit-test coordinates";
constexpr double kMaxFragmentCount = 100000;
constexpr double kEmbeddedGeometryTwoTo63 = 9223372036854775808.0;
constexpr std::array<std::string_view, 7> kMovedRectangles = {
    keys::documentBounds,     keys::documentViewport, keys::scrollBounds,  keys::scrollViewport,
    keys::hiddenScrollBounds, keys::contentBox,       keys::clipPathRegion};

std::optional<double> numberAttribute(const Attributes& attributes, std::string_view key) {
  auto it = attributes.find(key);
  return it == attributes.end() ? std::nullopt : it->second.numberValue();
}

struct Mapping {
  double contentX, contentY, scaleX, scaleY;

  Rect moved(const Rect& rect) const {
    double x = rect.x * scaleX + contentX, y = rect.y * scaleY + contentY;
    double width = rect.width * scaleX, height = rect.height * scaleY;
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(width) || !std::isfinite(height) || width < 0 ||
        height < 0 || !std::isfinite(x + width) || !std::isfinite(y + height))
      throw invalidScrollGeometry();
    return Rect{x, y, width, height};
  }
};

// The number of numbered fragments a count attribute stands for, 0...100,000.
std::size_t fragmentCount(const Attributes& attributes, std::string_view countKey) {
  std::optional<double> count = numberAttribute(attributes, countKey);
  if (!count || !(*count == std::trunc(*count)) || *count < 0 || *count > kMaxFragmentCount) return 0;
  return static_cast<std::size_t>(*count);
}

void moveNode(SemanticNode& node, bool ownerVisible, const Mapping& mapping) {
  Rect frame = mapping.moved(node.frame);
  std::vector<std::pair<std::string, Rect>> rectangles;
  auto collect = [&](const std::string& prefix) {
    if (std::optional<Rect> rect = rectAttribute(prefix, node.attributes))
      rectangles.emplace_back(prefix, mapping.moved(*rect));
  };
  for (std::string_view prefix : kMovedRectangles) collect(std::string(prefix));
  for (auto [countKey, prefix] : {std::pair{keys::textFragmentCount, keys::textFragment},
                                  std::pair{keys::inlineFragmentCount, keys::inlineFragment}}) {
    std::size_t count = fragmentCount(node.attributes, countKey);
    for (std::size_t k = 0; k < count; ++k) collect(std::string(prefix) + std::to_string(k));
  }
  node.frame = frame;
  node.isVisible = ownerVisible && node.isVisible.value_or(true);
  for (const auto& [prefix, rect] : rectangles) setRectAttribute(prefix, rect, node.attributes);
  auto rescale = [&](std::string_view key, double scale, double offset) {
    if (std::optional<double> value = numberAttribute(node.attributes, key))
      node.attributes.insert_or_assign(std::string(key), AttributeValue(*value * scale + offset));
  };
  rescale(keys::contentX, mapping.scaleX, mapping.contentX);
  rescale(keys::contentY, mapping.scaleY, mapping.contentY);
  rescale(keys::scaleX, mapping.scaleX, 0);
  rescale(keys::scaleY, mapping.scaleY, 0);
  if (node.textMetrics) node.textMetrics->intrinsicWidth *= mapping.scaleX;
}

bool isOwner(const SemanticNode& node, const std::string& ownerFrame, double ownerBackendID) {
  std::optional<double> backendID = numberAttribute(node.attributes, keys::backendID);
  const AttributeValue* frame = node.attribute(keys::frame);
  const std::string* frameText = frame ? frame->stringIf() : nullptr;
  return backendID && *backendID == ownerBackendID && frameText && *frameText == ownerFrame;
}

}  // namespace

SemanticNode recordInputGeometry(SemanticNode node, double scrollX, double scrollY) {
  std::vector<SemanticNode*> pending{&node};
  while (!pending.empty()) {
    SemanticNode* current = pending.back();
    pending.pop_back();
    Attributes& attributes = current->attributes;
    attributes.insert_or_assign(std::string(keys::inputScrollX), AttributeValue(scrollX));
    attributes.insert_or_assign(std::string(keys::inputScrollY), AttributeValue(scrollY));
    setRectAttribute(keys::input, current->frame, attributes);
    for (SemanticNode& child : current->children) pending.push_back(&child);
  }
  return node;
}

SemanticNode placeEmbeddedRoot(SemanticNode root, const SemanticNode& owner) {
  const Attributes& geometry = owner.attributes;
  if (rectAttribute(keys::documentViewport, root.attributes)) {
    double width = numberAttribute(geometry, keys::contentWidth).value_or(owner.frame.width);
    double height = numberAttribute(geometry, keys::contentHeight).value_or(owner.frame.height);
    if (!std::isfinite(width) || !std::isfinite(height) || width < 0 || height < 0) throw invalidScrollGeometry();
    setRectAttribute(keys::documentViewport, Rect{0, 0, width, height}, root.attributes);
  }
  double contentX = numberAttribute(geometry, keys::contentX).value_or(owner.frame.x);
  double contentY = numberAttribute(geometry, keys::contentY).value_or(owner.frame.y);
  double scaleX = numberAttribute(geometry, keys::scaleX).value_or(1.0);
  double scaleY = numberAttribute(geometry, keys::scaleY).value_or(1.0);
  return transformEmbeddedSubtree(std::move(root), owner.isVisible.value_or(true), contentX, contentY, scaleX, scaleY);
}

SemanticNode transformEmbeddedSubtree(SemanticNode node, bool ownerVisible, double contentX, double contentY,
                                      double scaleX, double scaleY) {
  const Mapping mapping{contentX, contentY, scaleX, scaleY};
  std::vector<SemanticNode*> pending{&node};
  while (!pending.empty()) {
    SemanticNode* current = pending.back();
    pending.pop_back();
    moveNode(*current, ownerVisible, mapping);
    for (SemanticNode& child : current->children) pending.push_back(&child);
  }
  return node;
}

GraftResult graftEmbeddedDocument(const std::vector<SemanticNode>& roots, const std::string& ownerFrame,
                                  SemanticNode tree, double ownerBackendID) {
  bool found = false;
  std::vector<SemanticNode*> pending{&tree};
  while (!pending.empty()) {
    SemanticNode* current = pending.back();
    pending.pop_back();
    if (isOwner(*current, ownerFrame, ownerBackendID)) {
      found = true;
      std::vector<SemanticNode> moved;
      moved.reserve(roots.size());
      for (const SemanticNode& root : roots) moved.push_back(placeEmbeddedRoot(root, *current));
      for (SemanticNode& root : moved) current->children.push_back(std::move(root));
      continue;
    }
    for (SemanticNode& child : current->children) pending.push_back(&child);
  }
  return GraftResult{std::move(tree), found};
}

CDPValue::Object documentHitTestParameters(const Attributes& attributes, double x, double y) {
  std::optional<double> scrollX = numberAttribute(attributes, keys::inputScrollX);
  std::optional<double> scrollY = numberAttribute(attributes, keys::inputScrollY);
  if (!scrollX || !scrollY) throw snapshotFailure(kInvalidHitTestCoordinates);
  auto coordinate = [](double value) {
    double truncated = std::trunc(value);
    if (!(truncated >= -kEmbeddedGeometryTwoTo63 && truncated < kEmbeddedGeometryTwoTo63))
      throw snapshotFailure(kInvalidHitTestCoordinates);
    return static_cast<std::int64_t>(truncated);
  };
  return CDPValue::Object{{"x", CDPValue(coordinate(x + *scrollX))}, {"y", CDPValue(coordinate(y + *scrollY))}};
}

}  // namespace quorbelui::web
