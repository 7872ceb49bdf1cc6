#include "kernel/rules/offscreen_rule.hpp"

#include "kernel/lint/message_template.hpp"
#include "kernel/rules/node_checks.hpp"
#include "kernel/rules/pre_order.hpp"
#include "platform/foundation/number_text.hpp"

namespace quorbelui {
namespace {

namespace texts {
constexpr std::string_view kMessage =
    "'{name}' is visible but sits entirely outside the {W} x {H} pt viewport (frame origin {x}, {y})";
constexpr std::string_view kSuggestion =
    "move it inside the viewport, or hide it while it is off-screen so the tree matches what renders";
constexpr std::string_view kFittedMessage =
    "offscreen was not judged: '{name}' was sized to its fitting size {W} x {H} pt because no viewport was given, "
    "and {n} visible node(s) lie outside it";
constexpr std::string_view kFittedSuggestion =
    "give the subject a viewport (the size it has in the app), or declare it in .quorbelui/viewports.json, so "
    "placement can be judged";
constexpr std::string_view kNoViewportMessage =
    "offscreen was not judged: the viewport is {W} x {H} pt, so there is no surface to compare '{name}' content "
    "against";
constexpr std::string_view kNoViewportSuggestion =
    "give the subject a viewport, or size its root view, so placement can be judged";
}  // namespace texts

using foundation::formatNumber;

std::vector<Finding> notJudged(const SemanticNode& root, const LintContext& context, std::string message,
                               std::string_view suggestion) {
  std::vector<Finding> findings;
  appendFinding(findings, context.makeFinding(OffscreenRule::id, root, std::move(message), std::string(suggestion),
                                              Finding::Severity::warning));
  return findings;
}

std::vector<Finding> judgePlacement(const SemanticNode& root, const LintContext& context) {
  struct Visit {
    const SemanticNode* node;
    Rect clip;
  };
  std::vector<Finding> findings;
  std::vector<Visit> pending{{&root, context.viewport}};
  while (!pending.empty()) {
    auto [node, clip] = pending.back();
    pending.pop_back();
    bool overlay = node->isOverlaySurface();
    if (overlay && !node->frame.isEmpty()) clip = node->frame;
    if (!overlay && isShownWithArea(*node) && !node->frame.intersects(clip)) {
      std::string message = fillTemplate(texts::kMessage, {{"name", findingName(*node)},
                                                           {"W", formatNumber(clip.width)},
                                                           {"H", formatNumber(clip.height)},
                                                           {"x", formatNumber(node->frame.x)},
                                                           {"y", formatNumber(node->frame.y)}});
      appendFinding(findings, context.makeFinding(OffscreenRule::id, *node, std::move(message),
                                                  std::string(texts::kSuggestion), Finding::Severity::error));
    }
    if (boolAttribute(*node, SemanticNode::scrollContainerKey) == true) continue;
    for (auto child = node->children.rbegin(); child != node->children.rend(); ++child) {
      prefetchNode(*child);
      pending.push_back({&*child, clip});
    }
  }
  return findings;
}

}  // namespace

std::vector<Finding> OffscreenRule::evaluate(const SemanticNode& root, const LintContext& context) const {
  const Rect& viewport = context.viewport;
  std::string width = formatNumber(viewport.width);
  std::string height = formatNumber(viewport.height);
  if (!(viewport.width > 0) || !(viewport.height > 0))
    return notJudged(
        root, context,
        fillTemplate(texts::kNoViewportMessage, {{"W", width}, {"H", height}, {"name", findingName(root)}}),
        texts::kNoViewportSuggestion);
  std::vector<Finding> findings = judgePlacement(root, context);
  if (!root.isSizedByFitting() || findings.empty()) return findings;
  std::string count = std::to_string(findings.size());
  return notJudged(
      root, context,
      fillTemplate(texts::kFittedMessage, {{"name", findingName(root)}, {"W", width}, {"H", height}, {"n", count}}),
      texts::kFittedSuggestion);
}

bool Finding::isNotJudged() const {
  return rule == OffscreenRule::id && severity == Severity::warning &&
         message.starts_with(OffscreenRule::notJudgedPrefix);
}

}  // namespace quorbelui
