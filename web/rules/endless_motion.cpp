#include "web/rules/endless_motion.hpp"

#include <optional>
#include <string>

#include "web/rules/tree_walk.hpp"
#include "web/rules/web_attributes.hpp"

namespace quorbelui::web::WebLint {

SemanticNode withEndlessMotionInherited(const SemanticNode& tree) {
  return copyTree(
      tree, false,
      [](const SemanticNode& source, SemanticNode& copy, const bool& inside) {
        if (inside) copy.attributes.insert_or_assign(std::string(keys::endlessMotion), AttributeValue(true));
        return inside || isInEndlessMotion(source);
      },
      [](const SemanticNode&, const SemanticNode&, const bool& inside) { return std::optional<bool>(inside); });
}

bool isInEndlessMotion(const SemanticNode& node) { return isTrue(node, keys::endlessMotion); }

bool bothInEndlessMotion(const SemanticNode& a, const SemanticNode& b) {
  return isInEndlessMotion(a) && isInEndlessMotion(b);
}

}  // namespace quorbelui::web::WebLint
