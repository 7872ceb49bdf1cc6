#include "web/session/web_selector_target.hpp"

#include "web/devtools/web_browser_error.hpp"
#include "web/snapshot/web_attribute_keys.hpp"

namespace quorbelui::web {
namespace {

constexpr const char* kEmptySelector = "target node selector must not be empty";
constexpr const char* kMissing = "target is missing; render again";
constexpr const char* kHidden = "target is hidden; render again";
constexpr const char* kDisabled = "target is disabled; render again";

bool matches(const SemanticNode& node, std::string_view selector, std::string_view elementID) {
  if (!node.id.empty() && node.id == selector) return true;
  if (!node.structuralPath.empty() && node.structuralPath == selector) return true;
  if (elementID.empty()) return false;
  const AttributeValue* value = node.attribute(keys::elementID);
  return value != nullptr && value->stringValue() == elementID;
}

}  // namespace

SemanticNode resolveSelectorTarget(std::string_view selector, const SemanticNode& tree, bool requireVisible) {
  if (selector.empty()) throw WebBrowserError::invalidWebOperation(kEmptySelector);
  const std::string_view elementID = selector.front() == '#' ? selector.substr(1) : selector;
  for (const SemanticNode* node : tree.flattened()) {
    if (node->structuralPath == tree.structuralPath || !matches(*node, selector, elementID)) continue;
    if (requireVisible && node->isVisible == false) throw WebBrowserError::invalidWebOperation(kHidden);
    const AttributeValue* enabled = node->attribute(keys::enabled);
    if (enabled != nullptr && enabled->boolValue() == false) throw WebBrowserError::invalidWebOperation(kDisabled);
    return *node;
  }
  throw WebBrowserError::invalidWebOperation(kMissing);
}

}  // namespace quorbelui::web
