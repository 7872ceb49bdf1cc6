#include "web/rules/overlap_contexts.hpp"

#include <algorithm>
#include <utility>

#include "web/rules/tree_walk.hpp"
#include "web/rules/web_attributes.hpp"
#include "web/snapshot/css_geometry.hpp"

namespace quorbelui::web::WebLint {
namespace {

using WebPaintSemantics::Boundary;
using WebPaintSemantics::Clip;

// The boundaries that the node's children inherit: those the node keeps, then its own overflow clip.
std::vector<Boundary> childBoundaries(const SemanticNode& node, const std::vector<Boundary>& boundaries, bool inFixed) {
  std::vector<Boundary> kept = WebPaintSemantics::keptBoundaries(boundaries, node, inFixed);
  if (std::optional<Clip> own = WebPaintSemantics::overflowClip(node)) kept.emplace_back(*own, node);
  return kept;
}

SemanticNode syntheticRoot(const SemanticNode& runRoot, const Rect& frame) {
  SemanticNode root;
  root.id = runRoot.id;
  root.role = Role::Kind::container;
  root.frame = frame;
  return root;
}

// Marks the nodes that escape the boundary (their subtrees go with them); one unit per node visited.
// True when the node itself escapes.
bool markEscaping(const SemanticNode& node, const Boundary& boundary, WorkBudget& budget,
                  std::unordered_set<const SemanticNode*>& pruned) {
  std::vector<const SemanticNode*> stack{&node};
  while (!stack.empty()) {
    const SemanticNode* current = stack.back();
    stack.pop_back();
    budget.spend();
    if (boundary.isEscaped(*current)) {
      pruned.insert(current);
      continue;
    }
    for (auto child = current->children.rbegin(); child != current->children.rend(); ++child) stack.push_back(&*child);
  }
  return pruned.count(&node) > 0;
}

void appendContext(const SemanticNode& node, const std::vector<Boundary>& forChildren, bool childrenInFixed,
                   WorkBudget& budget, std::vector<OverlapContext>& contexts, const SemanticNode& runRoot) {
  bool allSameFrame = std::all_of(node.children.begin(), node.children.end(),
                                  [&](const SemanticNode& child) { return sameFrameValue(child, node); });
  OverlapContext context;
  context.root = syntheticRoot(runRoot, node.frame);
  if (!rectAttribute(keys::scrollBounds, node.attributes)) {
    if (allSameFrame) return;
    for (const SemanticNode& child : node.children) context.children.push_back(&child);
    contexts.push_back(std::move(context));
    return;
  }
  bool x = WebPaintSemantics::scrollsOverflow(stringAttribute(node, keys::overflowX));
  bool y = WebPaintSemantics::scrollsOverflow(stringAttribute(node, keys::overflowY));
  if (allSameFrame) {
    for (Boundary boundary : forChildren) {
      if (x) boundary.clip.minX = boundary.clip.maxX = std::nullopt;
      if (y) boundary.clip.minY = boundary.clip.maxY = std::nullopt;
      context.boundaries.push_back(std::move(boundary));
    }
  }
  Boundary own(Clip::of(node.frame), node);
  for (const SemanticNode& child : node.children)
    if (!markEscaping(child, own, budget, context.pruned)) context.children.push_back(&child);
  context.inFixed = allSameFrame && childrenInFixed;
  contexts.push_back(std::move(context));
}

// The state of a node in the paint-clip copy.
struct ClipState {
  std::optional<Clip> viewport;
  std::vector<Boundary> scrollViewports;
  std::vector<Boundary> overflow;
  bool inFixed = false;
};

ClipState shapePaintClip(const SemanticNode& source, SemanticNode& copy, const ClipState& state) {
  ClipState out;
  out.viewport = state.viewport;
  out.scrollViewports = WebPaintSemantics::keptBoundaries(state.scrollViewports, source, state.inFixed);
  out.overflow = WebPaintSemantics::keptBoundaries(state.overflow, source, state.inFixed);
  std::optional<Clip> effective =
      WebPaintSemantics::combinedClip({state.viewport, WebPaintSemantics::boundaryClip(out.scrollViewports),
                                       WebPaintSemantics::boundaryClip(out.overflow)});
  if (effective)
    setRectAttribute(keys::paintClip, effective->clamp(source.frame).value_or(Rect{0, 0, 0, 0}), copy.attributes);
  if (std::optional<Rect> viewport = rectAttribute(keys::scrollViewport, source.attributes))
    out.scrollViewports.emplace_back(Clip::of(*viewport), source);
  if (std::optional<Clip> own = WebPaintSemantics::overflowClip(source)) out.overflow.emplace_back(*own, source);
  out.inFixed = WebPaintSemantics::childrenInFixed(source, state.inFixed);
  return out;
}

ClipState childClipState(const SemanticNode& source, const SemanticNode& child, const ClipState& out) {
  if (source.attribute(keys::frame) == nullptr || sameFrameValue(child, source)) return out;
  std::optional<Clip> document;
  if (std::optional<Rect> viewport = rectAttribute(keys::documentViewport, child.attributes))
    document = Clip::of(*viewport);
  ClipState embedded;
  embedded.viewport =
      WebPaintSemantics::combinedClip({document, out.viewport, WebPaintSemantics::boundaryClip(out.scrollViewports),
                                       WebPaintSemantics::boundaryClip(out.overflow)});
  return embedded;
}

}  // namespace

OverlapContext wholeTreeContext(const SemanticNode& tree) {
  OverlapContext context;
  context.root = shellOf(tree);
  for (const SemanticNode& child : tree.children) context.children.push_back(&child);
  return context;
}

void collectOverlapContexts(const SemanticNode& node, const std::vector<Boundary>& boundaries, bool inFixed,
                            WorkBudget& budget, std::vector<OverlapContext>& contexts, const SemanticNode& runRoot) {
  struct Entry {
    const SemanticNode* node;
    std::vector<Boundary> boundaries;
    bool inFixed;
  };
  std::vector<Entry> stack{{&node, boundaries, inFixed}};
  while (!stack.empty()) {
    Entry entry = std::move(stack.back());
    stack.pop_back();
    const SemanticNode& current = *entry.node;
    budget.spend();
    std::vector<Boundary> forChildren = childBoundaries(current, entry.boundaries, entry.inFixed);
    bool childrenInFixed = WebPaintSemantics::childrenInFixed(current, entry.inFixed);
    if (current.children.empty()) continue;
    bool carriesFrame = current.attribute(keys::frame) != nullptr;
    if (carriesFrame) appendContext(current, forChildren, childrenInFixed, budget, contexts, runRoot);
    for (auto child = current.children.rbegin(); child != current.children.rend(); ++child) {
      if (carriesFrame && !sameFrameValue(*child, current))
        stack.push_back({&*child, {}, false});
      else
        stack.push_back({&*child, forChildren, childrenInFixed});
    }
  }
}

std::optional<SemanticNode> pruneEscapingNodes(const SemanticNode& node, const Boundary& boundary, WorkBudget& budget) {
  std::unordered_set<const SemanticNode*> pruned;
  if (markEscaping(node, boundary, budget, pruned)) return std::nullopt;
  return copyTree(
      node, true, [](const SemanticNode&, SemanticNode&, bool) { return true; },
      [&](const SemanticNode&, const SemanticNode& child, bool) -> std::optional<bool> {
        if (pruned.count(&child)) return std::nullopt;
        return true;
      });
}

SemanticNode annotatePaintClips(const SemanticNode& node, std::optional<Clip> viewportClip,
                                std::vector<Boundary> scrollViewports, std::vector<Boundary> overflow, bool inFixed) {
  ClipState state{viewportClip, std::move(scrollViewports), std::move(overflow), inFixed};
  return copyTree(node, std::move(state), shapePaintClip,
                  [](const SemanticNode& source, const SemanticNode& child, const ClipState& out) {
                    return std::optional<ClipState>(childClipState(source, child, out));
                  });
}

SemanticNode annotatePaintClips(const OverlapContext& context) {
  ClipState state{std::nullopt, {}, context.boundaries, context.inFixed};
  SemanticNode root = context.root;
  ClipState forChildren = shapePaintClip(context.root, root, state);
  root.children.reserve(context.children.size());
  for (const SemanticNode* child : context.children) {
    root.children.push_back(copyTree(
        *child, childClipState(context.root, *child, forChildren), shapePaintClip,
        [&](const SemanticNode& source, const SemanticNode& each, const ClipState& out) -> std::optional<ClipState> {
          if (context.pruned.count(&each)) return std::nullopt;
          return childClipState(source, each, out);
        }));
  }
  return root;
}

}  // namespace quorbelui::web::WebLint
