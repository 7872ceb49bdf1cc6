#include "web/rules/mouse_reach.hpp"

#include "kernel/rules/pre_order.hpp"
#include "web/rules/web_attributes.hpp"

namespace quorbelui::web {

bool isOutOfMouseReach(const SemanticNode& node) {
  bool reached = false;
  forEachInPreOrder(node, [&](const SemanticNode& each) {
    reached = reached || (!each.frame.isEmpty() && !isTrue(each, keys::ignoresPointer));
  });
  return !reached;
}

}  // namespace quorbelui::web
