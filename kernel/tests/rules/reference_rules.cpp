#include "kernel/tests/rules/reference_rules.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>

#include "platform/foundation/number_text.hpp"
#include "platform/foundation/unicode.hpp"

namespace quorbelui::testing {
namespace {
namespace QUORBELUI_TEST_UNIT {

using foundation::formatNumber;

bool shown(const SemanticNode& n) { return n.isVisible != false; }
bool spacer(const SemanticNode& n) { return n.role.kind() == Role::Kind::spacer; }
bool finitePositive(const Rect& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height) && r.width > 0 &&
         r.height > 0;
}
bool zstack(const SemanticNode& n) { return foundation::toLowerCase(n.role.identifier()) == "zstack"; }

void add(std::vector<Finding>& out, std::optional<Finding> f) {
  if (f) out.push_back(std::move(*f));
}

struct Overlap {
  double width;
  double height;
};

std::optional<Overlap> overlap(const Rect& a, const Rect& b) {
  if (!(b.x < a.x + a.width && a.x < b.x + b.width && b.y < a.y + a.height && a.y < b.y + b.height))
    return std::nullopt;
  double w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  double h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  if (!(w > 0.5 && h > 0.5)) return std::nullopt;
  return Overlap{w, h};
}

const std::string& name(const SemanticNode& n) { return n.id.empty() ? n.structuralPath : n.id; }

struct PathLeaf {
  std::vector<const SemanticNode*> path;
};

void collect(const SemanticNode& n, std::vector<const SemanticNode*>& path, std::vector<PathLeaf>& leaves) {
  path.push_back(&n);
  if (n.children.empty()) {
    if (shown(n) && !n.frame.isEmpty() && !spacer(n) && !n.isSystemRendering()) leaves.push_back({path});
  } else {
    for (const SemanticNode& c : n.children) collect(c, path, leaves);
  }
  path.pop_back();
}

bool differentParents(const PathLeaf& a, const PathLeaf& b) {
  std::size_t shorter = std::min(a.path.size(), b.path.size());
  for (std::size_t i = 0; i < shorter; ++i) {
    bool same =
        a.path[i]->identity() == b.path[i]->identity() && a.path[i]->structuralPath == b.path[i]->structuralPath;
    if (!same) return !(i == a.path.size() - 1 && i == b.path.size() - 1);
  }
  return false;
}

std::optional<std::string> overlayKey(const PathLeaf& leaf) {
  for (std::size_t i = leaf.path.size() - 1; i-- > 0;) {
    const SemanticNode& n = *leaf.path[i];
    if (n.isOverlaySurface()) return n.structuralPath.empty() ? n.identity() : n.structuralPath;
  }
  return std::nullopt;
}

bool layered(const PathLeaf& leaf) {
  for (const SemanticNode* n : leaf.path)
    if (n->zIndex || zstack(*n)) return true;
  return false;
}

std::optional<Rect> visibleFrame(const PathLeaf& leaf) {
  Rect r = leaf.path.back()->frame;
  for (std::size_t i = 0; i + 1 < leaf.path.size(); ++i) {
    const SemanticNode& s = *leaf.path[i];
    if (!s.isScrollContainer()) continue;
    const Rect& c = s.frame;
    if (!finitePositive(r) || !finitePositive(c)) return std::nullopt;
    if (!(c.x < r.maxX() && r.x < c.maxX() && c.y < r.maxY() && r.y < c.maxY())) return std::nullopt;
    double x = std::max(r.x, c.x);
    double y = std::max(r.y, c.y);
    r = Rect{x, y, std::min(r.maxX(), c.maxX()) - x, std::min(r.maxY(), c.maxY()) - y};
  }
  if (r.isEmpty()) return std::nullopt;
  return r;
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
using namespace QUORBELUI_TEST_UNIT;

std::vector<Finding> referenceDuplicateProbeID(const SemanticNode& root, const LintContext& context) {
  std::map<std::string, std::pair<const SemanticNode*, int>> seen;
  for (const SemanticNode* n : root.flattened()) {
    if (n->id.empty()) continue;
    auto& entry = seen[n->id];
    if (!entry.first) entry.first = n;
    ++entry.second;
  }
  std::vector<Finding> out;
  for (const auto& [id, entry] : seen)
    if (entry.second > 1)
      add(out, context.makeFinding("duplicate-probe-id", *entry.first,
                                   "probe id '" + id + "' appears " + std::to_string(entry.second) +
                                       " times — tree diffing falls back to positional matching and act-targeting "
                                       "becomes ambiguous",
                                   "give each .quorbelProbe a unique id, e.g. by suffixing the collection index",
                                   Finding::Severity::error));
  return out;
}

std::vector<Finding> referenceSiblingOverlap(const SemanticNode& root, const LintContext& context) {
  std::vector<Finding> out;
  for (const SemanticNode* parent : root.flattened()) {
    if (zstack(*parent)) continue;
    const auto& kids = parent->children;
    for (std::size_t i = 0; i < kids.size(); ++i)
      for (std::size_t j = i + 1; j < kids.size(); ++j) {
        const SemanticNode& a = kids[i];
        const SemanticNode& b = kids[j];
        if (!shown(a) || !shown(b) || !finitePositive(a.frame) || !finitePositive(b.frame)) continue;
        if (a.isSystemRendering() || b.isSystemRendering() || a.zIndex || b.zIndex) continue;
        auto o = overlap(a.frame, b.frame);
        if (!o) continue;
        add(out, context.makeFinding("sibling-overlap", b,
                                     "'" + name(b) + "' overlaps sibling '" + name(a) + "' by " +
                                         formatNumber(o->width) + " x " + formatNumber(o->height) + " pt",
                                     "give the siblings disjoint frames, or declare the layering with .zIndex() so the "
                                     "overlap reads as intentional",
                                     Finding::Severity::error));
      }
  }
  return out;
}

std::vector<Finding> referenceContentOverlap(const SemanticNode& root, const LintContext& context) {
  std::vector<PathLeaf> leaves;
  std::vector<const SemanticNode*> path;
  collect(root, path, leaves);
  // What depends on one leaf alone is worked out once per leaf; the pairs then
  // apply the same conditions, cheapest first.
  struct LeafFacts {
    std::optional<std::string> overlayKey;
    bool layered;
    std::optional<Rect> visibleFrame;
  };
  std::vector<LeafFacts> facts;
  facts.reserve(leaves.size());
  for (const PathLeaf& leaf : leaves) facts.push_back({overlayKey(leaf), layered(leaf), visibleFrame(leaf)});
  std::vector<Finding> out;
  for (std::size_t i = 0; i < leaves.size(); ++i)
    for (std::size_t j = i + 1; j < leaves.size(); ++j) {
      const LeafFacts& fa = facts[i];
      const LeafFacts& fb = facts[j];
      if (fa.layered || fb.layered || !fa.visibleFrame || !fb.visibleFrame) continue;
      auto o = overlap(*fa.visibleFrame, *fb.visibleFrame);
      if (!o) continue;
      if (fa.overlayKey != fb.overlayKey) continue;
      const PathLeaf& a = leaves[i];
      const PathLeaf& b = leaves[j];
      if (!differentParents(a, b)) continue;
      const SemanticNode& na = *a.path.back();
      const SemanticNode& nb = *b.path.back();
      add(out, context.makeFinding(
                   "content-overlap", nb,
                   "'" + name(nb) + "' overlaps '" + name(na) + "' by " + formatNumber(o->width) + " x " +
                       formatNumber(o->height) +
                       " pt — the two have different parents, so no single container's layout can resolve it",
                   "give the containing rows enough height for their content, or truncate the overflowing content so "
                   "it stays inside its row",
                   Finding::Severity::error));
    }
  return out;
}

std::vector<Finding> referenceMisalignment(const SemanticNode& root, const LintContext& context) {
  static constexpr std::array<const char*, 4> kEdgeNames = {"leading", "trailing", "top", "bottom"};
  auto value = [](std::size_t e, const Rect& r) {
    return e == 0 ? r.x : e == 1 ? r.x + r.width : e == 2 ? r.y : r.y + r.height;
  };
  std::vector<Finding> out;
  for (const SemanticNode* parent : root.flattened()) {
    std::vector<const SemanticNode*> cands;
    for (const SemanticNode& c : parent->children)
      if (shown(c) && finitePositive(c.frame) && !spacer(c)) cands.push_back(&c);
    for (std::size_t k = 1; k < cands.size(); ++k) {
      std::optional<std::size_t> winEdge;
      double winD = 0;
      std::size_t winSibling = 0;
      for (std::size_t e = 0; e < 4; ++e) {
        double v = value(e, cands[k]->frame);
        std::optional<std::pair<double, std::size_t>> best;
        for (std::size_t m = 0; m < k; ++m) {
          double d = std::fabs(v - value(e, cands[m]->frame));
          if (d <= 0.5) {
            best.reset();
            break;
          }
          if (d < 4 && (!best || d < best->first)) best = std::pair{d, m};
        }
        if (best && (!winEdge || best->first > winD)) {
          winEdge = e;
          winD = best->first;
          winSibling = best->second;
        }
      }
      if (!winEdge) continue;
      const SemanticNode& c = *cands[k];
      const SemanticNode& o = *cands[winSibling];
      std::string edge = kEdgeNames[*winEdge];
      add(out, context.makeFinding("misalignment", c,
                                   "'" + name(c) + "' misses " + edge + " alignment with '" + name(o) + "' by " +
                                       formatNumber(winD) + " pt (" + formatNumber(value(*winEdge, c.frame)) + " vs " +
                                       formatNumber(value(*winEdge, o.frame)) + ")",
                                   "align the " + edge +
                                       " edges exactly, or separate them by at least 4 pt so the offset reads as "
                                       "deliberate",
                                   Finding::Severity::warning));
    }
  }
  return out;
}

}  // namespace quorbelui::testing
