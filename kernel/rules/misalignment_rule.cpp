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

// A candidate's four edge values, in judging order.
using EdgeValues = std::array<double, 4>;

bool isAligned(double d, double tolerance) { return d <= MisalignmentRule::coincidenceTolerance + tolerance; }
bool isNearMiss(double d) { return d < MisalignmentRule::alignmentTolerance; }

// The edge values of the earlier candidates, one row each. Few rows are
// scanned in candidate order, all four edges in one pass; past `kScanLimit`
// each edge's values are also kept sorted, each with the first candidate that
// has it, and the closest values on either side of a new value give its
// smallest distance, since a distance grows as a value moves away. Values
// located only within a tolerance are always scanned: two values count as
// aligned when they lie within the coincidence tolerance plus both of theirs.
// The tolerances are the candidates' own, shared by their four edges: each
// candidate's is given before its edges are looked up and added.
class EdgeIndex {
 public:
  static constexpr std::size_t kScanLimit = 24;

  // Each edge's near miss: its distance, infinite for none, and the earlier candidate.
  struct Misses {
    std::array<double, 4> distance;
    std::array<std::size_t, 4> sibling;

    void set(std::size_t edge, std::optional<NearMiss> miss) {
      distance[edge] = miss ? miss->distance : INFINITY;
      sibling[edge] = miss ? miss->sibling : 0;
    }
  };

  // The near miss of each of `v`'s edges (located within `tolerance`) against
  // the earlier values: nothing where some value is aligned with it or none
  // lies within the alignment tolerance. `tolerances` are the candidates',
  // `tolerant` whether any is above 0.
  void nearMisses(const EdgeValues& v, double tolerance, const std::vector<double>& tolerances, bool tolerant,
                  Misses& misses) const {
    // A candidate's tolerance counts in `tolerant`, its own included: none
    // above 0 leaves every sum of tolerances 0, and the sorted values answer.
    if (!tolerant && rows_.size() > kScanLimit) {
      for (std::size_t edge = 0; edge < 4; ++edge)
        misses.set(edge, std::isfinite(v[edge]) ? lookUp(edge, v[edge]) : std::nullopt);
      return;
    }
    // Each edge scans the rows in order until some value is aligned with it.
    for (std::size_t edge = 0; edge < 4; ++edge) {
      double best = INFINITY;
      std::size_t bestAt = 0;
      if (std::isfinite(v[edge]))
        for (std::size_t i = 0; i < rows_.size(); ++i) {
          double d = std::fabs(v[edge] - rows_[i][edge]);
          if (isAligned(d, tolerance + tolerances[i])) {
            best = INFINITY;
            break;
          }
          if (isNearMiss(d) && d < best) {
            best = d;
            bestAt = i;
          }
        }
      misses.distance[edge] = best;
      misses.sibling[edge] = bestAt;
    }
  }

  // The near miss of one edge's value `v` among the earlier rows whose position `compared` accepts.
  template <typename Compared>
  std::optional<NearMiss> nearMissAmong(std::size_t edge, double v, double tolerance,
                                        const std::vector<double>& tolerances, const Compared& compared) const {
    if (!std::isfinite(v)) return std::nullopt;
    std::optional<NearMiss> best;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      if (!compared(i)) continue;
      double d = std::fabs(v - rows_[i][edge]);
      if (isAligned(d, tolerance + tolerances[i])) return std::nullopt;
      if (isNearMiss(d) && (!best || d < best->distance)) best = NearMiss{d, i};
    }
    return best;
  }

  void clear() {
    rows_.clear();
    for (Map& values : firstWith_) values.clear();
  }

  void add(const EdgeValues& v) {
    rows_.push_back(v);
    if (rows_.size() == kScanLimit + 1)
      for (std::size_t i = 0; i < rows_.size(); ++i) insert(rows_[i], i);
    else if (rows_.size() > kScanLimit + 1)
      insert(v, rows_.size() - 1);
  }

 private:
  using Map = std::map<double, std::size_t>;

  void insert(const EdgeValues& v, std::size_t position) {
    for (std::size_t edge = 0; edge < 4; ++edge)
      if (std::isfinite(v[edge])) firstWith_[edge].try_emplace(v[edge], position);
  }

  std::optional<NearMiss> lookUp(std::size_t edge, double v) const {
    const Map& values = firstWith_[edge];
    auto above = values.lower_bound(v);
    double best = INFINITY;
    if (above != values.end()) best = std::fabs(v - above->first);
    if (above != values.begin()) best = std::min(best, std::fabs(v - std::prev(above)->first));
    if (isAligned(best, 0) || !isNearMiss(best)) return std::nullopt;
    return NearMiss{best, earliestAt(values, v, best, above)};
  }

  // The earliest candidate among the values exactly `distance` from `v`.
  static std::size_t earliestAt(const Map& values, double v, double distance, Map::const_iterator above) {
    std::size_t earliest = static_cast<std::size_t>(-1);
    for (auto it = above; it != values.end() && std::fabs(v - it->first) == distance; ++it)
      earliest = std::min(earliest, it->second);
    for (auto it = above; it != values.begin();) {
      --it;
      if (std::fabs(v - it->first) != distance) break;
      earliest = std::min(earliest, it->second);
    }
    return earliest;
  }

  std::vector<EdgeValues> rows_;
  std::array<Map, 4> firstWith_;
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
  EdgeIndex index;
  std::vector<FlatTree::Index> candidates;
  // Each candidate's frame tolerance, and whether any is above 0.
  std::vector<double> tolerances;
  bool tolerant = false;
  std::array<foundation::SharedText, 4> suggestions = edgeSuggestions();

  void clear() {
    index.clear();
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
  auto& index = siblings.index;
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
    const EdgeValues values = {MisalignmentRule::value(Edge::leading, frame),
                               MisalignmentRule::value(Edge::trailing, frame),
                               MisalignmentRule::value(Edge::top, frame), MisalignmentRule::value(Edge::bottom, frame)};
    EdgeIndex::Misses misses;
    if (comparable)
      for (Edge edge : MisalignmentRule::allEdges) {
        const auto compared = [&](std::size_t earlier) {
          return comparable(tree.treeNode(at), tree.treeNode(candidates[earlier]), edge);
        };
        const auto e = static_cast<std::size_t>(edge);
        misses.set(e, index.nearMissAmong(e, values[e], tolerance, tolerances, compared));
      }
    else
      index.nearMisses(values, tolerance, tolerances, siblings.tolerant, misses);
    index.add(values);
    std::optional<NearMiss> worst;
    Edge worstEdge = Edge::leading;
    // In judging order, which is the edges' own.
    for (std::size_t e = 0; e < 4; ++e)
      if (misses.distance[e] != INFINITY && (!worst || misses.distance[e] > worst->distance)) {
        worst = NearMiss{misses.distance[e], misses.sibling[e]};
        worstEdge = static_cast<Edge>(e);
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
