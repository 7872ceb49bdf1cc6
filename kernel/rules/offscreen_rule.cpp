#include "kernel/rules/offscreen_rule.hpp"

#include "kernel/lint/message_template.hpp"
#include "kernel/lint/node_checks.hpp"
#include "platform/foundation/number_text.hpp"

namespace quorbelui {
namespace {

namespace offscreen_texts {
constexpr MessageTemplate kMessage{
    "'{name}' is visible but sits entirely outside the {W} x {H} pt viewport (frame origin {x}, {y})"};
constexpr std::string_view kSuggestion =
    "move it inside the viewport, or hide it while it is off-screen so the tree matches what renders";
constexpr MessageTemplate kFittedMessage{
    "offscreen was not judged: '{name}' was sized to its fitting size {W} x {H} pt because no viewport was given, "
    "and {n} visible node(s) lie outside it"};
constexpr std::string_view kFittedSuggestion =
    "give the subject a viewport (the size it has in the app), or declare it in .quorbelui/viewports.json, so "
    "placement can be judged";
constexpr MessageTemplate kNoViewportMessage{
    "offscreen was not judged: the viewport is {W} x {H} pt, so there is no surface to compare '{name}' content "
    "against"};
constexpr std::string_view kNoViewportSuggestion =
    "give the subject a viewport, or size its root view, so placement can be judged";
}  // namespace offscreen_texts

using foundation::formatNumber;
using foundation::numberText;

void appendNotJudged(NodeView root, const LintContext& context, std::string message, std::string_view suggestion,
                     std::vector<Finding>& findings) {
  context.appendFinding(findings, OffscreenRule::id, root, std::move(message), std::string(suggestion),
                        Finding::Severity::warning);
}

// Calls `found(at, clip)` for each node that lies outside its clip: the
// viewport, or the frame of its nearest overlay surface when overlay frames
// bound their content; nothing inside a scrolling node is judged.
template <typename Found>
void forEachOutside(const FlatTree& tree, const Rect& viewport, bool overlaysBound, Found found) {
  std::vector<Rect> clips(tree.size());  // what each node's children are judged against
  for (FlatTree::Index at = 0; at < tree.size();) {
    FlatTree::Index parent = tree.parent(at);
    Rect clip = parent == FlatTree::none ? viewport : clips[parent];
    const Rect& frame = tree.frame(at);
    bool overlay = tree.isOverlaySurface(at);
    if (overlay && overlaysBound && tree.hasArea(at)) clip = frame;
    clips[at] = clip;
    if (!overlay && tree.isShownWithArea(at) && !frame.intersects(clip)) found(at, clip);
    at = tree.isScrollContainer(at) ? tree.subtreeEnd(at) : at + 1;
  }
}

void judgePlacement(const FlatTree& tree, const LintContext& context, bool overlaysBound,
                    std::vector<Finding>& findings) {
  forEachOutside(tree, context.viewport, overlaysBound, [&](FlatTree::Index at, const Rect& clip) {
    NodeView node = tree.node(at);
    std::string message = fillTemplate(offscreen_texts::kMessage, {{"name", findingName(node)},
                                                                   {"W", numberText(clip.width)},
                                                                   {"H", numberText(clip.height)},
                                                                   {"x", numberText(node.frame.x)},
                                                                   {"y", numberText(node.frame.y)}});
    context.appendFinding(findings, OffscreenRule::id, tree, at, std::move(message),
                          foundation::SharedText::constant(offscreen_texts::kSuggestion), Finding::Severity::error);
  });
}

// How many findings placement would give: the nodes outside their clips that do not suppress the rule.
std::size_t placementFindingCount(const FlatTree& tree, const LintContext& context, bool overlaysBound) {
  std::size_t count = 0;
  forEachOutside(tree, context.viewport, overlaysBound, [&](FlatTree::Index at, const Rect&) {
    if (!LintContext::isSuppressedBy(OffscreenRule::id, tree.attribute(at, AttributeKey::quorbelSuppress))) ++count;
  });
  return count;
}

}  // namespace

void OffscreenRule::appendFindings(const FlatTree& tree, const LintContext& context,
                                   std::vector<Finding>& findings) const {
  NodeView root = tree.root();
  const Rect& viewport = context.viewport;
  std::string width = formatNumber(viewport.width);
  std::string height = formatNumber(viewport.height);
  if (!(viewport.width > 0) || !(viewport.height > 0)) {
    appendNotJudged(
        root, context,
        fillTemplate(offscreen_texts::kNoViewportMessage, {{"W", width}, {"H", height}, {"name", findingName(root)}}),
        offscreen_texts::kNoViewportSuggestion, findings);
    return;
  }
  bool overlaysBound = overlayFrames_ == OverlayFrames::bound;
  if (!root.isSizedByFitting()) {
    judgePlacement(tree, context, overlaysBound, findings);
    return;
  }
  // A root sized to fit gives no surface to judge against: one warning stands
  // for what would be found, which is counted and never built.
  std::size_t found = placementFindingCount(tree, context, overlaysBound);
  if (found == 0) return;
  std::string count = std::to_string(found);
  appendNotJudged(root, context,
                  fillTemplate(offscreen_texts::kFittedMessage,
                               {{"name", findingName(root)}, {"W", width}, {"H", height}, {"n", count}}),
                  offscreen_texts::kFittedSuggestion, findings);
}

bool Finding::isNotJudged() const {
  return rule == OffscreenRule::id && severity == Severity::warning &&
         message.starts_with(OffscreenRule::notJudgedPrefix);
}

}  // namespace quorbelui
