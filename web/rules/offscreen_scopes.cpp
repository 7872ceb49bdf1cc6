#include "web/rules/offscreen_scopes.hpp"

#include "web/rules/tree_walk.hpp"
#include "web/rules/web_attributes.hpp"
#include "web/snapshot/css_geometry.hpp"

namespace quorbelui::web::WebLint {
namespace {

using WebPaintSemantics::Boundary;
using WebPaintSemantics::Clip;

constexpr std::string_view kOffscreenScopesDocumentKey = "document/";
constexpr std::string_view kScrollKey = "scroll/";
constexpr std::string_view kFixedKey = "fixed/";

// Where a node ended up, and what its children start from.
struct Placement {
  std::size_t scope = 0;
  bool inFixed = false;
  std::vector<ScopeStackEntry> stack;
  bool moved = false;  // the node went to another scope than its parent's
  bool childrenInFixed = false;
  std::optional<std::size_t> scrollScope;
  std::optional<Boundary> scrollBoundary;
};

using Result = std::optional<SemanticNode>;

// Moves the node from scope to scope until it stays.
void place(const SemanticNode& node, Placement& placement, ScopeList& list) {
  for (;;) {
    const Scope& current = list.scopes[placement.scope];
    const std::string* frameValue = stringAttribute(node, keys::frame);
    std::string frame = frameValue ? *frameValue : current.frame;
    if (frame != current.frame) {
      std::optional<Rect> bounds = rectAttribute(keys::documentBounds, node.attributes);
      std::optional<Rect> viewport = rectAttribute(keys::documentViewport, node.attributes);
      if (bounds && viewport) {
        placement.scope =
            list.lookUpOrCreate(std::string(kOffscreenScopesDocumentKey) + frame, frame, *bounds, *viewport, false);
        placement.inFixed = false;
        placement.stack.clear();
        placement.moved = true;
        continue;
      }
    }
    bool escaped = false;
    for (std::size_t i = 0; i < placement.stack.size(); ++i) {
      if (!placement.stack[i].first.isEscaped(node)) continue;
      placement.scope = placement.stack[i].second;
      placement.stack.erase(placement.stack.begin() + static_cast<std::ptrdiff_t>(i), placement.stack.end());
      placement.moved = true;
      escaped = true;
      break;
    }
    if (escaped) continue;
    if (WebPaintSemantics::isFixedToViewport(node, placement.inFixed) && !current.fixed) {
      Rect viewport = current.viewport;
      placement.scope =
          list.lookUpOrCreate(std::string(kFixedKey) + node.structuralPath, frame, viewport, viewport, true);
      placement.inFixed = false;
      placement.stack.clear();
      placement.moved = true;
      continue;
    }
    return;
  }
}

}  // namespace

std::size_t ScopeList::lookUpOrCreate(std::string key, std::string frame, Rect bounds, Rect viewport, bool fixed) {
  if (auto found = positions.find(key); found != positions.end()) return found->second;
  std::size_t position = scopes.size();
  positions.emplace(key, position);
  scopes.push_back(Scope{std::move(key), std::move(frame), bounds, viewport, fixed, {}});
  return position;
}

std::optional<SemanticNode> assignToScopes(SemanticNode node, std::size_t scope, bool inFixed,
                                           std::vector<ScopeStackEntry> stack, ScopeList& scopes) {
  using Frame = FoldFrame<Placement, Result>;
  auto open = [&](SemanticNode& current, Frame* parent) -> std::variant<Placement, Result> {
    Placement placement;
    if (parent == nullptr) {
      placement.scope = scope;
      placement.inFixed = inFixed;
      placement.stack = stack;
    } else if (parent->state.scrollScope) {
      placement.scope = *parent->state.scrollScope;
      placement.inFixed = parent->state.childrenInFixed;
      placement.stack = parent->state.stack;
      placement.stack.emplace_back(*parent->state.scrollBoundary, parent->state.scope);
    } else {
      placement.scope = parent->state.scope;
      placement.inFixed = parent->state.childrenInFixed;
      placement.stack = parent->state.stack;
    }
    place(current, placement, scopes);
    placement.childrenInFixed = WebPaintSemantics::childrenInFixed(current, placement.inFixed);
    std::optional<Rect> bounds = rectAttribute(keys::scrollBounds, current.attributes);
    if (!bounds) bounds = rectAttribute(keys::hiddenScrollBounds, current.attributes);
    // A scroll area of no extent (an empty sidebar's wrapper laid out 0 pt tall) shows nothing at any scroll
    // position: it is no surface, and what it holds is judged where the area lies.
    if (bounds && !bounds->isEmpty() && !current.frame.isEmpty()) {
      const Scope& here = scopes.scopes[placement.scope];
      const std::string* frameValue = stringAttribute(current, keys::frame);
      std::string frame = frameValue ? *frameValue : here.frame;
      Rect viewport = here.viewport;
      bool fixed = here.fixed;
      placement.scrollScope =
          scopes.lookUpOrCreate(std::string(kScrollKey) + current.structuralPath, frame, *bounds, viewport, fixed);
      placement.scrollBoundary = Boundary(Clip::of(current.frame), current);
    }
    return placement;
  };
  auto close = [&](Frame& frame) -> Result {
    if (!frame.state.scrollScope) {
      frame.node.children.reserve(frame.results.size());
      for (Result& child : frame.results) frame.node.children.push_back(std::move(*child));
    }
    if (frame.state.moved) {
      scopes.scopes[frame.state.scope].roots.push_back(std::move(frame.node));
      return std::nullopt;
    }
    return std::move(frame.node);
  };
  auto deliver = [&](Frame& parent, Result&& child) {
    if (!child) return;
    if (parent.state.scrollScope)
      scopes.scopes[*parent.state.scrollScope].roots.push_back(std::move(*child));
    else
      parent.results.push_back(std::move(child));
  };
  return foldTree<Placement, Result>(std::move(node), open, close, deliver);
}

}  // namespace quorbelui::web::WebLint
