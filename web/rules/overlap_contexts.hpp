#pragma once
// The overlap contexts of a page (the whole page, and each scroll container
// and frame host again, so that scrolled-out content is judged too) and the
// rectangle in which each node of a context can paint.

#include <optional>
#include <unordered_set>
#include <vector>

#include "kernel/tree/semantic_node.hpp"
#include "web/rules/web_paint_semantics.hpp"
#include "web/rules/work_budget.hpp"

namespace quorbelui::web::WebLint {

// One region that the overlap measurement judges. Its root is a node without
// children of its own; its children are subtrees of the tree being judged,
// which outlives the context, less the nodes in `pruned` and their subtrees.
struct OverlapContext {
  SemanticNode root;
  std::vector<const SemanticNode*> children;
  std::unordered_set<const SemanticNode*> pruned;
  std::vector<WebPaintSemantics::Boundary> boundaries;
  bool inFixed = false;
};

// The context of the whole tree.
OverlapContext wholeTreeContext(const SemanticNode& tree);

// Appends, in pre-order of the nodes that make them, the contexts of the
// scroll containers and frame hosts below `node`; one unit per node walked or pruned.
void collectOverlapContexts(const SemanticNode& node, const std::vector<WebPaintSemantics::Boundary>& boundaries,
                            bool inFixed, WorkBudget& budget, std::vector<OverlapContext>& contexts,
                            const SemanticNode& runRoot);

// The node without every descendant that escapes the boundary, or nothing when
// the node itself escapes; one unit per node visited.
std::optional<SemanticNode> pruneEscapingNodes(const SemanticNode& node, const WebPaintSemantics::Boundary& boundary,
                                               WorkBudget& budget);

// A copy of the tree in which every node that some clip bounds carries "web.paintClip".
SemanticNode annotatePaintClips(const SemanticNode& node, std::optional<WebPaintSemantics::Clip> viewportClip,
                                std::vector<WebPaintSemantics::Boundary> scrollViewports,
                                std::vector<WebPaintSemantics::Boundary> overflow, bool inFixed);
// The context's tree, annotated as above from its own boundaries.
SemanticNode annotatePaintClips(const OverlapContext& context);

}  // namespace quorbelui::web::WebLint
