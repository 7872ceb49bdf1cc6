#pragma once
// Transformed content judged by its real shape: a rotated, skewed or 3D
// transformed element paints its quad, not the box around it, and so does
// what it holds; a face turned away from the viewer or edge-on paints nothing
// to overlap with.

#include <optional>

#include "kernel/tree/semantic_node.hpp"
#include "web/convex_polygon.hpp"

namespace quorbelui::web::WebLint {

// The shape a node paints within, where a transform makes it other than the node's box (rectangle attribute-like
// prefix: "web.shapeQuad0" to "web.shapeQuad7").
inline constexpr std::string_view shapeQuadKey = "web.shapeQuad";

// The tree with, on every node inside a rotated, skewed or 3D transformed element (the element included) and within
// its bounds, the nearest such element's quad as "web.shapeQuad", and "web.turnedAway" true on every node inside a
// face that shows none. An element of a 3D scene has a plane and a facing of its own.
SemanticNode withTransformedShapesInherited(const SemanticNode& tree);

bool isTurnedAway(const SemanticNode& node);

// The polygon the node paints within: its frame cut by its shape quad; nothing for a node without a shape quad.
std::optional<Polygon> paintShape(const SemanticNode& node);

// The bounds of the part of `common` inside both shapes (a missing shape holds everything), or nothing when that
// part has no area.
std::optional<Rect> withinShapes(const Rect& common, const std::optional<Polygon>& first,
                                 const std::optional<Polygon>& second);

// For each node inside a 3D scene, the nearest element placed in the scene that holds it (itself included):
// the plane it is drawn on.
using ScenePlanes = std::unordered_map<const SemanticNode*, const SemanticNode*>;
ScenePlanes scenePlanes(const SemanticNode& root);

// Both nodes lie in a 3D scene, on different planes.
bool onDifferentPlanes(const SemanticNode& a, const SemanticNode& b, const ScenePlanes& planes);

// Both nodes are content of one tilted element: they carry the same shape quad, and their boxes are the bounds of
// tilted shapes, not the shapes.
bool inOneTiltedShape(const SemanticNode& a, const SemanticNode& b);

}  // namespace quorbelui::web::WebLint
