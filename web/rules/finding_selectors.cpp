#include "web/rules/finding_selectors.hpp"

#include <optional>
#include <set>
#include <string>

#include "web/rules/web_attributes.hpp"

namespace quorbelui::web::WebLint {
namespace {

// The steps from the nearest ancestor that names an id, joined by " > " where the DOM depth grows by one and by " "
// where the tree leaves elements out; within the node's own document.
std::optional<std::string> composedSelector(const std::vector<const SemanticNode*>& ancestors, const SemanticNode& node) {
  const std::string* own = stringAttribute(node, keys::selectorStep);
  if (!own) return std::nullopt;
  std::string selector = *own;
  const SemanticNode* below = &node;
  for (auto ancestor = ancestors.rbegin(); ancestor != ancestors.rend() && !selector.starts_with("#"); ++ancestor) {
    const std::string* step = stringAttribute(**ancestor, keys::selectorStep);
    const std::string* frame = stringAttribute(**ancestor, keys::frame);
    const std::string* belowFrame = stringAttribute(*below, keys::frame);
    if (!step || !frame || !belowFrame || *frame != *belowFrame) break;
    std::optional<double> depth = numberAttribute(**ancestor, keys::domDepth);
    std::optional<double> belowDepth = numberAttribute(*below, keys::domDepth);
    selector = *step + (depth && belowDepth && *belowDepth == *depth + 1 ? " > " : " ") + selector;
    below = *ancestor;
  }
  return selector;
}

}  // namespace

SemanticNode withFindingSelectors(SemanticNode tree, const std::vector<Finding>& findings) {
  std::set<std::string> named;
  for (const Finding& finding : findings) named.insert(finding.nodeID);
  if (named.empty()) return tree;
  struct Entry {
    SemanticNode* node;
    std::size_t depth;
  };
  std::vector<Entry> pending{{&tree, 0}};
  std::vector<const SemanticNode*> ancestors;
  while (!pending.empty()) {
    Entry entry = pending.back();
    pending.pop_back();
    ancestors.resize(entry.depth);
    SemanticNode& node = *entry.node;
    if (named.count(node.id.empty() ? node.structuralPath : node.id))
      if (std::optional<std::string> selector = composedSelector(ancestors, node))
        node.attributes.insert_or_assign(std::string(keys::selector), AttributeValue(std::move(*selector)));
    ancestors.push_back(&node);
    for (auto child = node.children.rbegin(); child != node.children.rend(); ++child)
      pending.push_back({&*child, entry.depth + 1});
  }
  return tree;
}

}  // namespace quorbelui::web::WebLint
