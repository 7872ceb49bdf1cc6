#include "web/rules/blank_boxes.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "web/rules/tree_walk.hpp"
#include "web/rules/web_attributes.hpp"
#include "web/snapshot/document_model.hpp"

namespace quorbelui::web::WebLint {
namespace {

struct Nothing {};

// A node with whether anything in its subtree shows something of its own.
struct Judged {
  SemanticNode node;
  bool shows = false;
};

bool showsText(const SemanticNode& node) {
  return node.role.kind() == Role::Kind::text && !(node.text && isBlank(*node.text)) && !paintsNoGlyphs(node);
}

bool showsPicture(const SemanticNode& node) {
  return (node.role.kind() == Role::Kind::image && !isEmptyDrawing(node)) || hasTag(node, "canvas") ||
         hasTag(node, "video");
}

bool isControl(const SemanticNode& node) { return node.role.isInteractive() || isTrue(node, keys::isFocusable); }

// The node itself shows something a person would miss: content, or a face of its own.
bool showsSomethingOfItsOwn(const SemanticNode& node) {
  return showsContentOfItsOwn(node) || (node.isVisible != false && paintsAFaceOfItsOwn(node));
}

}  // namespace

bool isEmptyDrawing(const SemanticNode& node) {
  return hasTag(node, "svg") && !paintsAFaceOfItsOwn(node) && !isTrue(node, keys::isClickable) &&
         !isTrue(node, keys::isFocusable) &&
         std::none_of(node.children.begin(), node.children.end(),
                      [](const SemanticNode& child) { return child.isVisible != false; });
}

bool showsContentOfItsOwn(const SemanticNode& node) {
  if (node.isVisible == false) return false;
  return showsText(node) || showsPicture(node) || isControl(node);
}

bool holdsContent(const SemanticNode& node) {
  std::vector<const SemanticNode*> pending{&node};
  while (!pending.empty()) {
    const SemanticNode* each = pending.back();
    pending.pop_back();
    if (each->isVisible == false) continue;
    if (showsContentOfItsOwn(*each)) return true;
    for (const SemanticNode& child : each->children) pending.push_back(&child);
  }
  return false;
}

bool showsContentWhere(const SemanticNode& node, Pictures pictures, const std::function<bool(const Rect&)>& lies) {
  std::vector<const SemanticNode*> pending{&node};
  while (!pending.empty()) {
    const SemanticNode* each = pending.back();
    pending.pop_back();
    if (each->isVisible == false) continue;
    if (showsText(*each)) {
      for (const Rect& line : textLineFragments(*each))
        if (lies(line)) return true;
    } else if (showsContentOfItsOwn(*each) ||
               (pictures == Pictures::withBackgrounds && isTrue(*each, keys::backgroundPicture))) {
      if (!each->frame.isEmpty() && lies(each->frame)) return true;
    }
    for (const SemanticNode& child : each->children) pending.push_back(&child);
  }
  return false;
}

SemanticNode withBlankBoxesHidden(SemanticNode tree) {
  using Frame = FoldFrame<Nothing, Judged>;
  auto open = [](SemanticNode&, Frame*) -> std::variant<Nothing, Judged> { return Nothing{}; };
  // A subtree that shows nothing is hidden by the nearest ancestor that shows something, or at the root.
  auto close = [](Frame& frame) -> Judged {
    bool shows = showsSomethingOfItsOwn(frame.node);
    for (const Judged& child : frame.results) shows = shows || child.shows;
    frame.node.children.reserve(frame.results.size());
    for (Judged& child : frame.results)
      frame.node.children.push_back(shows && !child.shows ? hidingSubtree(std::move(child.node))
                                                          : std::move(child.node));
    return {std::move(frame.node), shows};
  };
  auto deliver = [](Frame& parent, Judged&& child) { parent.results.push_back(std::move(child)); };
  Judged judged = foldTree<Nothing, Judged>(std::move(tree), open, close, deliver);
  return judged.shows ? std::move(judged.node) : hidingSubtree(std::move(judged.node));
}

}  // namespace quorbelui::web::WebLint
