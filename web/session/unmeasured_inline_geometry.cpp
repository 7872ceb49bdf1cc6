#include "web/session/unmeasured_inline_geometry.hpp"

#include "web/rules/web_attributes.hpp"
#include "web/snapshot/dom_snapshot_assembly.hpp"
#include "web/snapshot/web_attribute_keys.hpp"
#include "web/snapshot/web_inline_geometry.hpp"

namespace quorbelui::web {

bool isInlineGeometryFault(const WebBrowserError& error) {
  if (error.errorCase() != WebBrowserError::Case::invalidCDPResponse) return false;
  const std::string& detail = error.message();
  if (detail == WebInlineGeometry::deadlineExceeded) return false;
  return detail.starts_with(WebInlineGeometry::failurePrefix) || detail == DOMSnapshotAssembly::inlineGeometryChanged;
}

bool exceedsInlineElementLimit(const WebBrowserError& error) {
  return error.errorCase() == WebBrowserError::Case::invalidCDPResponse &&
         error.message() == WebInlineGeometry::elementLimitExceeded;
}

SemanticNode withInlineGeometryLeftOut(SemanticNode tree) {
  std::vector<SemanticNode*> pending{&tree};
  while (!pending.empty()) {
    SemanticNode* node = pending.back();
    pending.pop_back();
    if (isTrue(*node, keys::inlineCandidate) && !node->attribute(keys::inlineFragmentCount))
      node->attributes.insert_or_assign(std::string(keys::inlineUnmeasured), AttributeValue(true));
    for (SemanticNode& child : node->children) pending.push_back(&child);
  }
  return tree;
}

}  // namespace quorbelui::web
