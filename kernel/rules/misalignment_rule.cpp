#include "kernel/rules/misalignment_rule.hpp"

#include <cmath>
#include <map>

#include "kernel/lint/message_template.hpp"
#include "kernel/lint/node_checks.hpp"
#include "platform/foundation/shared_text.hpp"
#include "platform/foundation/number_text.hpp"

namespace quorbelui {
namespace {

namespace misalignment_texts {
constexpr MessageTemplate kMessage{"'{name}' misses {edge} alignment with '{other}' by {d} pt ({v} vs {w})"};
constexpr MessageTemplate kSuggestion{
    "align the {edge} edges exactly, or separate them by at least {tolerance} pt so the offset reads as deliberate"};
}  // namespace misalignment_texts

using Edge = MisalignmentRule::Edge;

struct NearMiss {
  double distance;
  std::size_t sibling;  // position among the candidates
};

// The edge values of the earlier candidates. Few values are scanned in
// candidate order; past `scanLimit` they are also kept sorted, each with the
// first candidate that has it, and the closest values on either side of a new
// value give its smallest distance, since a distance grows as a value moves away.
// Values located only within a tolerance are always scanned: two values count
// as aligned when they lie within the coincidence tolerance plus both of theirs.
// The tolerances are the candidates' own, shared by their four edges: each
// candidate's is given before its edges are looked up and added.
class EdgeIndex {
 public:
  static constexpr std::size_t kScanLimit = 24;

  // The near miss of `v` (located within `tolerance`) against the earlier
  // values: nothing when some value is aligned with it or none lies within the
  // alignment tolerance. `tolerances` are the candidates', `tolerant` whether
  // any is above 0.
  std::optional<NearMiss> nearMiss(double v, double tolerance, const std::vector<double>& tolerances,
                                   bool tolerant) const {
    if (!std::isfinite(v) || values_.empty()) return std::nullopt;
    // A candidate's tolerance counts in `tolerant`, its own included: none
    // above 0 leaves every sum of tolerances 0, which the scan need not read.
    if (tolerant) return scan(v, tolerance, tolerances, kEveryValue);
    return firstWith_.empty() ? scan<false>(v, 0, tolerances, kEveryValue) : lookUp(v);
  }

  // The same, among the earlier values whose position `compared` accepts.
  template <typename Compared>
  std::optional<NearMiss> nearMissAmong(double v, double tolerance, const std::vector<double>& tolerances,
                                        const Compared& compared) const {
    if (!std::isfinite(v) || values_.empty()) return std::nullopt;
    return scan(v, tolerance, tolerances, compared);
  }

  void clear() {
    values_.clear();
    firstWith_.clear();
  }

  void add(double v) {
    values_.push_back(v);
    if (values_.size() == kScanLimit + 1)
      for (std::size_t i = 0; i < values_.size(); ++i) insert(values_[i], i);
    else if (values_.size() > kScanLimit + 1)
      insert(v, values_.size() - 1);
  }

 private:
  using Map = std::map<double, std::size_t>;

  static bool isAligned(double d, double tolerance = 0) { return d <= MisalignmentRule::coincidenceTolerance + tolerance; }
  static bool isNearMiss(double d) { return d < MisalignmentRule::alignmentTolerance; }

  void insert(double v, std::size_t position) {
    if (std::isfinite(v)) firstWith_.try_emplace(v, position);
  }

  static constexpr auto kEveryValue = [](std::size_t) { return true; };

  template <bool Tolerant = true, typename Compared>
  std::optional<NearMiss> scan(double v, double tolerance, const std::vector<double>& tolerances,
                               const Compared& compared) const {
    std::optional<NearMiss> best;
    for (std::size_t i = 0; i < values_.size(); ++i) {
      if (!compared(i)) continue;
      double d = std::fabs(v - values_[i]);
      if (isAligned(d, Tolerant ? tolerance + tolerances[i] : 0)) return std::nullopt;
      if (isNearMiss(d) && (!best || d < best->distance)) best = NearMiss{d, i};
    }
    return best;
  }

  std::optional<NearMiss> lookUp(double v) const {
    auto above = firstWith_.lower_bound(v);
    double best = INFINITY;
    if (above != firstWith_.end()) best = std::fabs(v - above->first);
    if (above != firstWith_.begin()) best = std::min(best, std::fabs(v - std::prev(above)->first));
    if (isAligned(best) || !isNearMiss(best)) return std::nullopt;
    return NearMiss{best, earliestAt(v, best, above)};
  }

  // The earliest candidate among the values exactly `distance` from `v`.
  std::size_t earliestAt(double v, double distance, Map::const_iterator above) const {
    std::size_t earliest = static_cast<std::size_t>(-1);
    for (auto it = above; it != firstWith_.end() && std::fabs(v - it->first) == distance; ++it)
      earliest = std::min(earliest, it->second);
    for (auto it = above; it != firstWith_.begin();) {
      --it;
      if (std::fabs(v - it->first) != distance) break;
      earliest = std::min(earliest, it->second);
    }
    return earliest;
  }

  std::vector<double> values_;
  Map firstWith_;
};

// The suggestion for each edge, filled once per judgement and shared by its findings.
std::array<foundation::SharedText, 4> edgeSuggestions() {
  std::array<foundation::SharedText, 4> suggestions;
  for (Edge edge : MisalignmentRule::allEdges)
    suggestions[static_cast<std::size_t>(edge)] = fillTemplate(
        misalignment_texts::kSuggestion, {{"edge", MisalignmentRule::name(edge)},
                                          {"tolerance", foundation::formatNumber(MisalignmentRule::alignmentTolerance)}});
  return suggestions;
}

// Working space of one parent, kept across parents to spare allocations.
struct AlignmentSiblings {
  std::array<EdgeIndex, 4> indexes;
  std::vector<FlatTree::Index> candidates;
  // Each candidate's frame tolerance, and whether any is above 0.
  std::vector<double> tolerances;
  bool tolerant = false;
  std::array<foundation::SharedText, 4> suggestions = edgeSuggestions();

  void clear() {
    for (EdgeIndex& index : indexes) index.clear();
    candidates.clear();
    tolerances.clear();
    tolerant = false;
  }
};

void judgeChildren(const FlatTree& tree, FlatTree::Index parent, const MisalignmentRule::Comparable& comparable,
                   AlignmentSiblings& siblings, const LintContext& context, std::vector<Finding>& findings) {
  using foundation::numberText;
  siblings.clear();
  // References, not a structured binding: the lambda below captures them.
  auto& indexes = siblings.indexes;
  auto& candidates = siblings.candidates;
  auto& tolerances = siblings.tolerances;
  tree.forEachChild(parent, [&](FlatTree::Index at) {
    if (!tree.isShownWithArea(at)) return;
    candidates.push_back(at);
    const Rect& frame = tree.frame(at);
    const double tolerance = tree.frameTolerance(at);
    // Added before its edges are looked up: a scan reads only the earlier candidates' tolerances.
    tolerances.push_back(tolerance);
    siblings.tolerant = siblings.tolerant || tolerance > 0;
    std::optional<NearMiss> worst;
    Edge worstEdge = Edge::leading;
    for (Edge edge : MisalignmentRule::allEdges) {
      double v = MisalignmentRule::value(edge, frame);
      auto& index = indexes[static_cast<std::size_t>(edge)];
      const auto compared = [&](std::size_t earlier) {
        return comparable(tree.treeNode(at), tree.treeNode(candidates[earlier]), edge);
      };
      std::optional<NearMiss> miss = comparable ? index.nearMissAmong(v, tolerance, tolerances, compared)
                                                : index.nearMiss(v, tolerance, tolerances, siblings.tolerant);
      if (miss && (!worst || miss->distance > worst->distance)) {
        worst = miss;
        worstEdge = edge;
      }
      index.add(v);
    }
    if (!worst) return;
    FlatTree::Index other = candidates[worst->sibling];
    std::string_view edgeName = MisalignmentRule::name(worstEdge);
    std::string message = fillTemplate(misalignment_texts::kMessage,
                                       {{"name", tree.findingName(at)},
                                        {"edge", edgeName},
                                        {"other", tree.findingName(other)},
                                        {"d", numberText(worst->distance)},
                                        {"v", numberText(MisalignmentRule::value(worstEdge, frame))},
                                        {"w", numberText(MisalignmentRule::value(worstEdge, tree.frame(other)))}});
    context.appendFinding(findings, MisalignmentRule::id, tree, at, std::move(message),
                          siblings.suggestions[static_cast<std::size_t>(worstEdge)], Finding::Severity::warning);
  });
}

}  // namespace

void MisalignmentRule::appendFindings(const FlatTree& tree, const LintContext& context,
                                      std::vector<Finding>& findings) const {
  AlignmentSiblings siblings;
  for (FlatTree::Index parent = 0; parent < tree.size(); ++parent)
    if (tree.childCount(parent) >= 2) judgeChildren(tree, parent, comparable_, siblings, context, findings);
}

}  // namespace quorbelui
