#include "web/rules/transformed_shapes.hpp"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "web/rules/tree_walk.hpp"
#include "web/rules/web_attributes.hpp"
#include "web/snapshot/transformed_shape.hpp"

namespace quorbelui::web::WebLint {
namespace {

// Corners closer than this (CSS pixels) to their box's lines make an unrotated quad.
constexpr double kAxisTolerance = 0.01;
// How far (CSS pixels) content may reach past its transformed box and still be held by its quad.
constexpr double kBoundsTolerance = 1;

// The nearest enclosing quad that shapes content, with its bounds.
struct Shape {
  Quad quad;
  Rect bounds;
};

struct Enclosing {
  std::optional<Shape> shape;
  bool turnedAway = false;
};

// Content that spills out of its transformed box keeps its own box: the quad does not hold it.
bool liesWithin(const Rect& frame, const Rect& bounds) {
  return frame.x >= bounds.x - kBoundsTolerance && frame.y >= bounds.y - kBoundsTolerance &&
         frame.maxX() <= bounds.maxX() + kBoundsTolerance && frame.maxY() <= bounds.maxY() + kBoundsTolerance;
}

// A translated or scaled box: its quad is the box, and its content keeps its own boxes.
bool isAxisAligned(const Quad& quad) {
  auto same = [](double a, double b) { return std::fabs(a - b) <= kAxisTolerance; };
  bool upright = same(quad[1], quad[3]) && same(quad[5], quad[7]) && same(quad[0], quad[6]) && same(quad[2], quad[4]);
  bool sideways = same(quad[0], quad[2]) && same(quad[4], quad[6]) && same(quad[1], quad[7]) && same(quad[3], quad[5]);
  return upright || sideways;
}

}  // namespace

SemanticNode withTransformedShapesInherited(const SemanticNode& tree) {
  return copyTree(
      tree, Enclosing{},
      [](const SemanticNode& source, SemanticNode& copy, const Enclosing& outer) {
        Enclosing inner = outer;
        if (std::optional<Quad> own = quadAttribute(source.attributes)) {
          // In a 3D scene the element has a plane of its own; otherwise it is flattened into its parent's.
          bool scene = isTrue(source, keys::inScene);
          inner.turnedAway = isTrue(source, keys::turnedAway) || (!scene && outer.turnedAway);
          if (!isAxisAligned(*own) && !isDegenerate(*own))
            inner.shape = Shape{*own, *boundingRect(quadPolygon(*own))};
          else if (scene)
            inner.shape.reset();
        }
        if (inner.turnedAway) copy.attributes.insert_or_assign(std::string(keys::turnedAway), AttributeValue(true));
        if (inner.shape && liesWithin(source.frame, inner.shape->bounds))
          setQuadAttribute(shapeQuadKey, inner.shape->quad, copy.attributes);
        return inner;
      },
      [](const SemanticNode&, const SemanticNode&, const Enclosing& inner) { return std::optional<Enclosing>(inner); });
}

bool isTurnedAway(const SemanticNode& node) { return isTrue(node, keys::turnedAway); }

std::optional<Polygon> paintShape(const SemanticNode& node) {
  std::optional<Quad> quad = quadAttribute(node.attributes, shapeQuadKey);
  if (!quad) return std::nullopt;
  return intersection(rectPolygon(node.frame), quadPolygon(*quad));
}

std::optional<Rect> withinShapes(const Rect& common, const std::optional<Polygon>& first,
                                 const std::optional<Polygon>& second) {
  Polygon part = rectPolygon(common);
  for (const std::optional<Polygon>& shape : {first, second})
    if (shape) part = intersection(part, *shape);
  return boundingRect(part);
}

ScenePlanes scenePlanes(const SemanticNode& root) {
  ScenePlanes planes;
  std::vector<std::pair<const SemanticNode*, const SemanticNode*>> pending{{&root, nullptr}};
  while (!pending.empty()) {
    auto [node, outer] = pending.back();
    pending.pop_back();
    const SemanticNode* plane = isTrue(*node, keys::inScene) ? node : outer;
    if (plane != nullptr) planes.emplace(node, plane);
    for (const SemanticNode& child : node->children) pending.emplace_back(&child, plane);
  }
  return planes;
}

bool onDifferentPlanes(const SemanticNode& a, const SemanticNode& b, const ScenePlanes& planes) {
  auto first = planes.find(&a);
  auto second = planes.find(&b);
  return first != planes.end() && second != planes.end() && first->second != second->second;
}

bool inOneTiltedShape(const SemanticNode& a, const SemanticNode& b) {
  std::optional<Quad> first = quadAttribute(a.attributes, shapeQuadKey);
  return first && first == quadAttribute(b.attributes, shapeQuadKey);
}

}  // namespace quorbelui::web::WebLint
