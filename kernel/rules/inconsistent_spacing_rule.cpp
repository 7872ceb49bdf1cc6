#include "kernel/rules/inconsistent_spacing_rule.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "kernel/lint/message_template.hpp"
#include "kernel/lint/node_checks.hpp"
#include "platform/foundation/number_text.hpp"

namespace quorbelui {
namespace {

namespace inconsistent_spacing_texts {
constexpr std::string_view kVertical = "vertical";
constexpr std::string_view kHorizontal = "horizontal";
constexpr std::string_view kBelow = "below";
constexpr std::string_view kAfter = "after";
constexpr MessageTemplate kMessage{
    "'{member}' sits {gap} pt {relation} '{previous}' but the other {axis} gaps here are {rhythm} pt"};
constexpr MessageTemplate kSuggestion{
    "use the same {rhythm} pt spacing as the surrounding elements, or group this element separately so the "
    "different gap reads as deliberate"};
}  // namespace inconsistent_spacing_texts

constexpr double kStackingTolerance = 0.5;

struct Axis {
  bool vertical;
  double start(const Rect& r) const { return vertical ? r.y : r.x; }
  double gap(const Rect& a, const Rect& b) const { return vertical ? b.y - (a.y + a.height) : b.x - (a.x + a.width); }
};

using Members = std::vector<FlatTree::Index>;

// The working lists of one parent, kept between parents so that judging a
// tree allocates them once.
struct Scratch {
  Members members;
  Members byY;
  Members byX;
  std::vector<double> gaps;
  std::vector<std::size_t> before;  // position in the sorted members of the member before each gap
  std::vector<std::pair<double, std::size_t>> keyed;  // grid key and position of each finite gap
  std::vector<std::optional<double>> rhythms;          // the rhythm each gap is measured against
};

// Sorts stably. The keys here are finite (members have area), so every stable
// sort gives the same order: short lists are sorted by insertion, without the
// buffer the library's stable sort allocates on each call.
template <typename T, typename Less>
void stableSort(std::vector<T>& items, Less less) {
  constexpr std::size_t kInsertionLimit = 32;
  if (items.size() > kInsertionLimit) {
    std::stable_sort(items.begin(), items.end(), less);
    return;
  }
  for (std::size_t i = 1; i < items.size(); ++i) {
    T item = items[i];
    std::size_t j = i;
    for (; j > 0 && less(item, items[j - 1]); --j) items[j] = items[j - 1];
    items[j] = item;
  }
}

void sortAlong(const FlatTree& tree, Members& members, Axis axis) {
  stableSort(members, [&](FlatTree::Index a, FlatTree::Index b) {
    return axis.start(tree.frame(a)) < axis.start(tree.frame(b));
  });
}

bool isStacked(const FlatTree& tree, const Members& sorted, Axis axis) {
  for (std::size_t i = 0; i + 1 < sorted.size(); ++i)
    if (!(axis.gap(tree.frame(sorted[i]), tree.frame(sorted[i + 1])) >= -kStackingTolerance)) return false;
  return true;
}

// The mean of the largest group of gaps on the quantum grid (the smallest key
// on a tie), when it holds more than the required share of all gaps. The gaps
// of a group are summed in their order along the axis.
std::optional<double> rhythm(const std::vector<double>& gaps, std::vector<std::pair<double, std::size_t>>& keyed) {
  keyed.clear();
  for (std::size_t i = 0; i < gaps.size(); ++i)
    if (std::isfinite(gaps[i]))
      keyed.emplace_back(std::round(gaps[i] / InconsistentSpacingRule::quantum) * InconsistentSpacingRule::quantum, i);
  stableSort(keyed, [](const auto& a, const auto& b) { return a.first < b.first; });
  std::size_t largestStart = 0;
  std::size_t largestSize = 0;
  for (std::size_t start = 0, end = 0; start < keyed.size(); start = end) {
    while (end < keyed.size() && keyed[end].first == keyed[start].first) ++end;
    if (end - start > largestSize) {
      largestStart = start;
      largestSize = end - start;
    }
  }
  if (largestSize == 0 || !(static_cast<double>(largestSize) >
                            static_cast<double>(gaps.size()) * InconsistentSpacingRule::minimumRhythmShare))
    return std::nullopt;
  double sum = 0;
  for (std::size_t i = largestStart; i < largestStart + largestSize; ++i) sum += gaps[keyed[i].second];
  return sum / static_cast<double>(largestSize);
}

// The rhythm each gap is measured against: that of all the gaps, or, with kinds, that of the gaps of
// its kind. None where too few gaps share one.
void assignRhythms(const FlatTree& tree, const Members& sorted, const InconsistentSpacingRule::GapKind& kind,
                   Scratch& scratch) {
  const std::vector<double>& gaps = scratch.gaps;
  scratch.rhythms.assign(gaps.size(), std::nullopt);
  if (!kind) {
    std::optional<double> common = rhythm(gaps, scratch.keyed);
    scratch.rhythms.assign(gaps.size(), common);
    return;
  }
  std::map<std::string, std::vector<std::size_t>> byKind;
  for (std::size_t i = 0; i < gaps.size(); ++i)
    byKind[kind(tree.treeNode(sorted[scratch.before[i]]), tree.treeNode(sorted[scratch.before[i] + 1]))].push_back(i);
  std::vector<double> ofKind;
  for (const auto& [name, positions] : byKind) {
    if (positions.size() < InconsistentSpacingRule::minimumGapCount) continue;
    ofKind.clear();
    for (std::size_t i : positions) ofKind.push_back(gaps[i]);
    std::optional<double> common = rhythm(ofKind, scratch.keyed);
    for (std::size_t i : positions) scratch.rhythms[i] = common;
  }
}

void judgeChildren(const FlatTree& tree, FlatTree::Index parent, const LintContext& context,
                   const InconsistentSpacingRule::Comparable& comparable,
                   const InconsistentSpacingRule::GapKind& kind, Scratch& scratch, std::vector<Finding>& findings) {
  Members& members = scratch.members;
  members.clear();
  tree.forEachChild(parent, [&](FlatTree::Index child) {
    if (tree.isShownWithArea(child)) members.push_back(child);
  });
  if (members.size() < InconsistentSpacingRule::minimumGapCount + 1) return;

  scratch.byY.assign(members.begin(), members.end());
  scratch.byX.assign(members.begin(), members.end());
  sortAlong(tree, scratch.byY, Axis{true});
  sortAlong(tree, scratch.byX, Axis{false});
  bool vertical = isStacked(tree, scratch.byY, Axis{true});
  if (vertical == isStacked(tree, scratch.byX, Axis{false})) return;
  Axis axis{vertical};
  const Members& sorted = vertical ? scratch.byY : scratch.byX;

  std::vector<double>& gaps = scratch.gaps;
  std::vector<std::size_t>& before = scratch.before;
  gaps.clear();
  before.clear();
  for (std::size_t i = 0; i + 1 < sorted.size(); ++i) {
    if (comparable && !comparable(tree.treeNode(sorted[i]), tree.treeNode(sorted[i + 1]))) continue;
    gaps.push_back(axis.gap(tree.frame(sorted[i]), tree.frame(sorted[i + 1])));
    before.push_back(i);
  }
  if (gaps.size() < InconsistentSpacingRule::minimumGapCount) return;
  assignRhythms(tree, sorted, kind, scratch);
  for (std::size_t i = 0; i < gaps.size(); ++i) {
    const std::optional<double>& common = scratch.rhythms[i];
    if (!common) continue;
    // A gap between roughly located members may be off by both of their tolerances.
    const double slack = tree.frameTolerance(sorted[before[i]]) + tree.frameTolerance(sorted[before[i] + 1]);
    if (!(std::fabs(gaps[i] - *common) > InconsistentSpacingRule::quantum + slack)) continue;
    foundation::NumberText rhythmText = foundation::numberText(*common);
    std::string message = fillTemplate(
        inconsistent_spacing_texts::kMessage,
        {{"member", tree.findingName(sorted[before[i] + 1])},
         {"gap", foundation::numberText(gaps[i])},
         {"relation", vertical ? inconsistent_spacing_texts::kBelow : inconsistent_spacing_texts::kAfter},
         {"previous", tree.findingName(sorted[before[i]])},
         {"axis", vertical ? inconsistent_spacing_texts::kVertical : inconsistent_spacing_texts::kHorizontal},
         {"rhythm", rhythmText}});
    context.appendFinding(findings, InconsistentSpacingRule::id, tree, sorted[before[i] + 1], std::move(message),
                          fillTemplate(inconsistent_spacing_texts::kSuggestion, {{"rhythm", rhythmText}}),
                          Finding::Severity::warning);
  }
}

}  // namespace

void InconsistentSpacingRule::appendFindings(const FlatTree& tree, const LintContext& context,
                                             std::vector<Finding>& findings) const {
  Scratch scratch;
  for (FlatTree::Index parent = 0; parent < tree.size(); ++parent)
    if (tree.childCount(parent) > minimumGapCount)
      judgeChildren(tree, parent, context, comparable_, kind_, scratch, findings);
}

}  // namespace quorbelui
