#include "web/rules/web_tap_targets.hpp"

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "kernel/rules/tap_target_rule.hpp"
#include "web/rules/click_box.hpp"
#include "web/rules/line_frame.hpp"
#include "web/rules/mouse_reach.hpp"
#include "web/rules/slider_hit_size.hpp"
#include "web/rules/target_spacing.hpp"
#include "web/rules/web_attributes.hpp"
#include "web/snapshot/transformed_shape.hpp"

namespace quorbelui::web {
namespace {

// The frame of the nearest transformed element around the node.
LineFrame lineFrameAt(const FlatTree& tree, FlatTree::Index at) {
  for (FlatTree::Index each = at; each != FlatTree::none; each = tree.parent(each))
    if (std::optional<Quad> quad = quadAttribute(tree.node(each).attributes)) return lineFrameOf(*quad);
  return {};
}

bool isInline(const FlatTree& tree, FlatTree::Index at) { return isTrue(tree.node(at), keys::inlineCandidate); }

bool isControl(const FlatTree& tree, FlatTree::Index at) {
  return tree.isInteractive(at) || isTrue(tree.node(at), keys::isClickable);
}

bool isText(const FlatTree& tree, FlatTree::Index at) {
  return tree.roleKind(at) == Role::Kind::text && tree.isShown(at) && tree.hasText(at) && !isBlank(*tree.node(at).text);
}

// Words of the flow itself: reached from it through inline elements that are not controls.
bool isInFlow(const FlatTree& tree, FlatTree::Index at, FlatTree::Index flow) {
  for (FlatTree::Index each = tree.parent(at); each != flow; each = tree.parent(each))
    if (!isInline(tree, each) || isControl(tree, each)) return false;
  return true;
}

bool sharesAnyLine(const FlatTree& tree, FlatTree::Index text, const Rect& control, const LineFrame& lines) {
  std::vector<Rect> fragments = textLineFragments(tree.node(text));
  return std::any_of(fragments.begin(), fragments.end(),
                     [&](const Rect& line) { return sharesLine(lines.read(line), control); });
}

// Walks the flow's texts from the control outwards, one way (step -1 or +1), until a text lies wholly
// past the control's line: text comes in line order, so no later one shares it. The control's box is
// read in the lines' frame.
bool hasTextBeside(const FlatTree& tree, FlatTree::Index flow, FlatTree::Index from, FlatTree::Index end, int step,
                   const Rect& control, const LineFrame& lines) {
  for (FlatTree::Index each = from; each != end; each = step > 0 ? each + 1 : each - 1) {
    if (!isText(tree, each)) continue;
    const Rect frame = lines.read(tree.frame(each));
    if (step > 0 ? frame.y >= control.maxY() : frame.maxY() <= control.y) return false;
    if (isInFlow(tree, each, flow) && sharesAnyLine(tree, each, control, lines)) return true;
  }
  return false;
}

}  // namespace

bool isSetInText(const FlatTree& tree, FlatTree::Index at) {
  if (!isInline(tree, at)) return false;
  FlatTree::Index flow = tree.parent(at);
  while (flow != FlatTree::none && isInline(tree, flow)) flow = tree.parent(flow);
  if (flow == FlatTree::none) return false;
  const LineFrame lines = lineFrameAt(tree, at);
  const Rect control = lines.read(tree.frame(at));
  return hasTextBeside(tree, flow, at - 1, flow, -1, control, lines) ||
         hasTextBeside(tree, flow, tree.subtreeEnd(at), tree.subtreeEnd(flow), 1, control, lines);
}

namespace {

// A control that neither the pointer nor Tab reaches is no target: a slider's dots that only show the slide in
// view (pointer-events: none, tabindex -1) are pressed by nobody, whatever their size.
bool isPressedByNobody(const FlatTree& tree, FlatTree::Index at) {
  const SemanticNode& node = tree.treeNode(at);
  return isOutOfMouseReach(node) && (!isTabStop(node) || isTrue(node, keys::skippedByTab));
}

// The size a person hits the control by: its own, grown to the box around it that takes its clicks.
Size hitSizeInClickBox(const FlatTree& tree, FlatTree::Index at) {
  Size size = hitSize(tree, at);
  if (std::optional<Rect> box = clickBoxAround(tree, at))
    size = {std::max(size.width, box->width), std::max(size.height, box->height)};
  return size;
}

// The kernel rule, told of the small controls a person hits all the same: those set in text and those with
// room around them on this tree.
class WebTapTargetRule final : public FlatRuleKind<WebTapTargetRule> {
 public:
  static constexpr std::string_view id = TapTargetRule::id;

  void appendFindings(const FlatTree& tree, const LintContext& context, std::vector<Finding>& findings) const override {
    const Size minimum = context.minimumTapTarget;
    auto isSmall = [&](FlatTree::Index at) {
      const Size size = hitSizeInClickBox(tree, at);
      return size.width < minimum.width || size.height < minimum.height;
    };
    // Built when the first small control not set in text is judged.
    std::optional<TargetSpacing> spacing;
    auto isUsable = [&](const FlatTree& judged, FlatTree::Index at) {
      if (isSetInText(judged, at) || isPressedByNobody(judged, at)) return true;
      if (!spacing) spacing.emplace(tree, minimum, isSmall);
      return spacing->hasRoom(at);
    };
    TapTargetRule(isUsable, hitSizeInClickBox).appendFindings(tree, context, findings);
  }
};

}  // namespace

std::shared_ptr<const LintRule> webTapTargetRule() { return std::make_shared<WebTapTargetRule>(); }

}  // namespace quorbelui::web
