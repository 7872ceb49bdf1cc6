#pragma once
// Geometry that makes the documents of one page meet in the coordinate space
// of its top-level document: the input geometry each node keeps from the
// snapshot that produced it, the move of an embedded document into its
// owner's content area, the graft of a frame's own tree under its owner, and
// the hit-test point of a node in its document. Every walk is iterative.

#include <string>
#include <utility>
#include <vector>

#include "kernel/tree/semantic_node.hpp"
#include "web/devtools/cdp_value.hpp"

namespace quorbelui::web {

// Stamps "web.input*" on the node and all its descendants: each node's own
// frame and the one scroll offset.
SemanticNode recordInputGeometry(SemanticNode node, double scrollX, double scrollY);

// The root moved with its subtree into the owner's content coordinates.
SemanticNode placeEmbeddedRoot(SemanticNode root, const SemanticNode& owner);

// Maps every point (x, y) of the subtree to (x * scaleX + contentX, y * scaleY + contentY).
SemanticNode transformEmbeddedSubtree(SemanticNode node, bool ownerVisible, double contentX, double contentY,
                                      double scaleX, double scaleY);

struct GraftResult {
  SemanticNode tree;
  bool found = false;
};

// Attaches the moved roots under every node whose "web.backendID" and
// "web.frame" name the owner; the search stops below an owner.
GraftResult graftEmbeddedDocument(const std::vector<SemanticNode>& roots, const std::string& ownerFrame,
                                  SemanticNode tree, double ownerBackendID);

// The "DOM.getNodeForLocation" parameters of a point in a node's input coordinates.
CDPValue::Object documentHitTestParameters(const Attributes& attributes, double x, double y);

}  // namespace quorbelui::web
