#pragma once
// The regions in which "offscreen" is judged on a page: each document, each
// scroll container's content and each element fixed to the viewport.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kernel/tree/semantic_node.hpp"
#include "web/rules/web_paint_semantics.hpp"

namespace quorbelui::web::WebLint {

struct Scope {
  std::string key;  // "document/<frame>", "scroll/<path>" or "fixed/<path>"
  std::string frame;
  Rect bounds;
  Rect viewport;
  bool fixed = false;
  std::vector<SemanticNode> roots;
};

// Every scope of a run, in creation order, with its position by key.
struct ScopeList {
  std::vector<Scope> scopes;
  std::map<std::string, std::size_t, std::less<>> positions;

  // The scope with the key; created from the other values when it does not exist yet.
  std::size_t lookUpOrCreate(std::string key, std::string frame, Rect bounds, Rect viewport, bool fixed);
};

// A scroll container's boundary with the scope in which the container itself lies.
using ScopeStackEntry = std::pair<WebPaintSemantics::Boundary, std::size_t>;

// Assigns the node's subtree to scopes and returns what of it stays in the
// given scope, or nothing when the whole node went elsewhere.
std::optional<SemanticNode> assignToScopes(SemanticNode node, std::size_t scope, bool inFixed,
                                           std::vector<ScopeStackEntry> stack, ScopeList& scopes);

}  // namespace quorbelui::web::WebLint
