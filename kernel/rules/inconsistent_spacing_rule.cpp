#include "kernel/rules/inconsistent_spacing_rule.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "kernel/lint/message_template.hpp"
#include "kernel/rules/node_checks.hpp"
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

using Members = std::vector<FlatTree::Index>;

Members sortedAlong(const FlatTree& tree, Members members, Axis axis) {
  std::stable_sort(members.begin(), members.end(), [&](FlatTree::Index a, FlatTree::Index b) {
    return axis.start(tree.frame(a)) < axis.start(tree.frame(b));
  });
  return members;
}

bool isStacked(const FlatTree& tree, const Members& sorted, Axis axis) {
  for (std::size_t i = 0; i + 1 < sorted.size(); ++i)
    if (!(axis.gap(tree.frame(sorted[i]), tree.frame(sorted[i + 1])) >= -kStackingTolerance)) return false;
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

void judgeChildren(const FlatTree& tree, FlatTree::Index parent, const LintContext& context,
                   std::vector<Finding>& findings) {
  Members members;
  tree.forEachChild(parent, [&](FlatTree::Index child) {
    if (tree.isShownWithArea(child)) members.push_back(child);
  });
  if (members.size() < InconsistentSpacingRule::minimumGapCount + 1) return;

  Members byY = sortedAlong(tree, members, Axis{true});
  Members byX = sortedAlong(tree, std::move(members), Axis{false});
  bool vertical = isStacked(tree, byY, Axis{true});
  if (vertical == isStacked(tree, byX, Axis{false})) return;
  Axis axis{vertical};
  const Members& sorted = vertical ? byY : byX;

  std::vector<double> gaps;
  for (std::size_t i = 0; i + 1 < sorted.size(); ++i)
    gaps.push_back(axis.gap(tree.frame(sorted[i]), tree.frame(sorted[i + 1])));
  std::optional<double> common = rhythm(gaps);
  if (!common) return;
  std::string rhythmText = foundation::formatNumber(*common);
  for (std::size_t i = 0; i < gaps.size(); ++i) {
    if (!(std::fabs(gaps[i] - *common) > InconsistentSpacingRule::quantum)) continue;
    const SemanticNode& member = tree.node(sorted[i + 1]);
    std::string message = fillTemplate(texts::kMessage, {{"member", findingName(member)},
                                                         {"gap", foundation::formatNumber(gaps[i])},
                                                         {"relation", vertical ? texts::kBelow : texts::kAfter},
                                                         {"previous", findingName(tree.node(sorted[i]))},
                                                         {"axis", vertical ? texts::kVertical : texts::kHorizontal},
                                                         {"rhythm", rhythmText}});
    appendFinding(findings, context.makeFinding(InconsistentSpacingRule::id, member, std::move(message),
                                                fillTemplate(texts::kSuggestion, {{"rhythm", rhythmText}}),
                                                Finding::Severity::warning));
  }
}

}  // namespace

void InconsistentSpacingRule::appendFindings(const FlatTree& tree, const LintContext& context,
                                             std::vector<Finding>& findings) const {
  for (FlatTree::Index parent = 0; parent < tree.size(); ++parent)
    if (tree.childCount(parent) > minimumGapCount) judgeChildren(tree, parent, context, findings);
}

}  // namespace quorbelui
