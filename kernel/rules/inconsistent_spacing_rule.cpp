#include "kernel/rules/inconsistent_spacing_rule.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "kernel/lint/message_template.hpp"
#include "kernel/rules/node_checks.hpp"
#include "kernel/rules/pre_order.hpp"
#include "platform/foundation/number_text.hpp"

namespace quorbelui {
namespace {

namespace texts {
constexpr std::string_view kVertical = "vertical";
constexpr std::string_view kHorizontal = "horizontal";
constexpr std::string_view kBelow = "below";
constexpr std::string_view kAfter = "after";
constexpr std::string_view kMessage =
    "'{member}' sits {gap} pt {relation} '{previous}' but the other {axis} gaps here are {rhythm} pt";
constexpr std::string_view kSuggestion =
    "use the same {rhythm} pt spacing as the surrounding elements, or group this element separately so the "
    "different gap reads as deliberate";
}  // namespace texts

constexpr double kStackingTolerance = 0.5;

struct Axis {
  bool vertical;
  double start(const Rect& r) const { return vertical ? r.y : r.x; }
  double gap(const Rect& a, const Rect& b) const { return vertical ? b.y - (a.y + a.height) : b.x - (a.x + a.width); }
};

std::vector<const SemanticNode*> sortedAlong(std::vector<const SemanticNode*> members, Axis axis) {
  std::stable_sort(members.begin(), members.end(), [axis](const SemanticNode* a, const SemanticNode* b) {
    return axis.start(a->frame) < axis.start(b->frame);
  });
  return members;
}

bool isStacked(const std::vector<const SemanticNode*>& sorted, Axis axis) {
  for (std::size_t i = 0; i + 1 < sorted.size(); ++i)
    if (!(axis.gap(sorted[i]->frame, sorted[i + 1]->frame) >= -kStackingTolerance)) return false;
  return true;
}

// The mean of the largest group of gaps on the quantum grid (the smallest key
// on a tie), when it holds more than the required share of all gaps.
std::optional<double> rhythm(const std::vector<double>& gaps) {
  std::map<double, std::vector<double>> groups;
  for (double gap : gaps)
    if (std::isfinite(gap))
      groups[std::round(gap / InconsistentSpacingRule::quantum) * InconsistentSpacingRule::quantum].push_back(gap);
  const std::vector<double>* largest = nullptr;
  for (const auto& [key, members] : groups)
    if (!largest || members.size() > largest->size()) largest = &members;
  if (!largest || !(static_cast<double>(largest->size()) >
                    static_cast<double>(gaps.size()) * InconsistentSpacingRule::minimumRhythmShare))
    return std::nullopt;
  double sum = 0;
  for (double gap : *largest) sum += gap;
  return sum / static_cast<double>(largest->size());
}

void judgeChildren(const SemanticNode& parent, const LintContext& context, std::vector<Finding>& findings) {
  std::vector<const SemanticNode*> members;
  for (const SemanticNode& child : parent.children)
    if (isShownWithArea(child)) members.push_back(&child);
  if (members.size() < InconsistentSpacingRule::minimumGapCount + 1) return;

  std::vector<const SemanticNode*> byY = sortedAlong(members, Axis{true});
  std::vector<const SemanticNode*> byX = sortedAlong(members, Axis{false});
  bool vertical = isStacked(byY, Axis{true});
  if (vertical == isStacked(byX, Axis{false})) return;
  Axis axis{vertical};
  const std::vector<const SemanticNode*>& sorted = vertical ? byY : byX;

  std::vector<double> gaps;
  for (std::size_t i = 0; i + 1 < sorted.size(); ++i) gaps.push_back(axis.gap(sorted[i]->frame, sorted[i + 1]->frame));
  std::optional<double> common = rhythm(gaps);
  if (!common) return;
  std::string rhythmText = foundation::formatNumber(*common);
  for (std::size_t i = 0; i < gaps.size(); ++i) {
    if (!(std::fabs(gaps[i] - *common) > InconsistentSpacingRule::quantum)) continue;
    const SemanticNode& member = *sorted[i + 1];
    std::string message = fillTemplate(texts::kMessage, {{"member", findingName(member)},
                                                         {"gap", foundation::formatNumber(gaps[i])},
                                                         {"relation", vertical ? texts::kBelow : texts::kAfter},
                                                         {"previous", findingName(*sorted[i])},
                                                         {"axis", vertical ? texts::kVertical : texts::kHorizontal},
                                                         {"rhythm", rhythmText}});
    appendFinding(findings, context.makeFinding(InconsistentSpacingRule::id, member, std::move(message),
                                                fillTemplate(texts::kSuggestion, {{"rhythm", rhythmText}}),
                                                Finding::Severity::warning));
  }
}

}  // namespace

std::vector<Finding> InconsistentSpacingRule::evaluate(const SemanticNode& root, const LintContext& context) const {
  std::vector<Finding> findings;
  forEachInPreOrder(root, [&](const SemanticNode& parent) {
    if (parent.children.size() > minimumGapCount) judgeChildren(parent, context, findings);
  });
  return findings;
}

}  // namespace quorbelui
