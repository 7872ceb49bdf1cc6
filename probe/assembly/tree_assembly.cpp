#include "probe/assembly/tree_assembly.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/foundation/unicode.hpp"

namespace quorbelui::probe {
namespace {

// A side that is negative or undefined counts as 0.
double area(const Rect& frame) {
  const double width = frame.width > 0 ? frame.width : 0;
  const double height = frame.height > 0 ? frame.height : 0;
  return width * height;
}

Rect widened(const Rect& frame) {
  const double e = TreeAssembly::containmentEpsilon;
  return {frame.x - e, frame.y - e, frame.width + 2 * e, frame.height + 2 * e};
}

bool near(double a, double b) { return std::fabs(a - b) <= TreeAssembly::sizeMatchEpsilon; }

bool matches(const Rect& frame, const Rect& viewport) {
  return near(frame.x, viewport.x) && near(frame.y, viewport.y) && near(frame.width, viewport.width) &&
         near(frame.height, viewport.height);
}

// The order of the one record that matches the viewport, if exactly one does.
std::optional<std::size_t> viewportRecord(const std::vector<ProbeRecord>& records, const Rect& viewport) {
  std::optional<std::size_t> found;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (!matches(records[i].frame, viewport)) continue;
    if (found) return std::nullopt;
    found = i;
  }
  return found;
}

bool isLineBreak(char32_t c) { return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029; }

// The nearest integer (halves away from zero), at least 1; absent when not representable.
std::optional<std::int64_t> lineCount(double ratio) {
  if (!std::isfinite(ratio)) return std::nullopt;
  const double rounded = std::round(ratio);
  if (rounded >= 9.2e18 || rounded <= -9.2e18) return std::nullopt;
  return std::max<std::int64_t>(1, static_cast<std::int64_t>(rounded));
}

const std::vector<ProbeMeasurement> kNoMeasurements;

const std::vector<ProbeMeasurement>& measurementsOf(const MeasurementsById& measurements, std::string_view id) {
  auto found = measurements.find(id);
  return found == measurements.end() ? kNoMeasurements : found->second;
}

// As the tree reader takes them: of keys equal under NFC the last in key order wins.
Attributes canonicalAttributes(const Attributes& attributes) {
  Attributes canonical;
  for (const auto& [key, value] : attributes) {
    const std::string* text = value.stringIf();
    canonical.insert_or_assign(foundation::toNFC(key), text ? AttributeValue(foundation::toNFC(*text)) : value);
  }
  return canonical;
}

Role canonicalRole(const Role& role) {
  return role.isCustom() ? Role::fromIdentifier(foundation::toNFC(role.identifier())) : role;
}

// The node of one record, without children; ids, texts, attributes and custom
// roles enter the tree in NFC, so that a tree equals its own JSON read back.
SemanticNode nodeOf(const ProbeRecord& record, const MeasurementsById& measurements) {
  SemanticNode node;
  node.id = foundation::toNFC(record.id);
  node.role = canonicalRole(record.role);
  node.frame = record.frame;
  if (record.text) node.text = foundation::toNFC(*record.text);
  node.attributes = canonicalAttributes(record.attributes);
  node.textMetrics = TreeAssembly::textMetrics(record, measurementsOf(measurements, record.id));
  return node;
}

struct Nesting {
  std::vector<std::size_t> topLevel;
  std::vector<std::vector<std::size_t>> children;  // by order
  std::vector<std::size_t> sorted;                 // orders, largest area first
};

// Parents by geometry: every entry goes under the smallest earlier-sorted
// entry whose widened frame contains it without being contained back.
Nesting nest(const std::vector<ProbeRecord>& records, const std::vector<std::size_t>& orders) {
  Nesting nesting;
  nesting.children.resize(records.size());
  std::vector<double> areas(records.size());
  for (std::size_t order : orders) areas[order] = area(records[order].frame);
  nesting.sorted = orders;
  std::sort(nesting.sorted.begin(), nesting.sorted.end(), [&areas](std::size_t a, std::size_t b) {
    if (areas[a] != areas[b]) return areas[a] > areas[b];
    return a < b;
  });
  for (std::size_t p = 0; p < nesting.sorted.size(); ++p) {
    const std::size_t entry = nesting.sorted[p];
    const Rect& frame = records[entry].frame;
    const Rect widenedFrame = widened(frame);
    std::optional<std::size_t> parent;
    for (std::size_t q = 0; q < p; ++q) {
      const std::size_t candidate = nesting.sorted[q];
      const Rect& outer = records[candidate].frame;
      if (!widened(outer).contains(frame) || widenedFrame.contains(outer)) continue;
      if (!parent || areas[candidate] < areas[*parent] || (areas[candidate] == areas[*parent] && candidate < *parent)) {
        parent = candidate;
      }
    }
    (parent ? nesting.children[*parent] : nesting.topLevel).push_back(entry);
  }
  std::sort(nesting.topLevel.begin(), nesting.topLevel.end());
  for (auto& list : nesting.children) std::sort(list.begin(), list.end());
  return nesting;
}

}  // namespace

SemanticNode TreeAssembly::assemble(const std::vector<ProbeRecord>& records, const MeasurementsById& measurements,
                                    const Rect& viewport) {
  const std::optional<std::size_t> rootRecord = viewportRecord(records, viewport);
  std::vector<std::size_t> orders;
  orders.reserve(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (i != rootRecord) orders.push_back(i);
  }
  Nesting nesting = nest(records, orders);

  // A parent sorts before its children: paths are given in sorted order and
  // nodes built in reverse, so no step recurses and no tree is copied.
  std::vector<std::string> paths(records.size());
  auto assignPaths = [&records, &paths](const std::string& parentPath, const std::vector<std::size_t>& children) {
    for (std::size_t i = 0; i < children.size(); ++i) {
      paths[children[i]] =
          parentPath + "/" + std::string(canonicalRole(records[children[i]].role).identifier()) + "[" + std::to_string(i) + "]";
    }
  };
  const std::string rootPathText(rootPath);
  assignPaths(rootPathText, nesting.topLevel);
  for (std::size_t order : nesting.sorted) assignPaths(paths[order], nesting.children[order]);

  std::vector<std::optional<SemanticNode>> nodes(records.size());
  for (auto it = nesting.sorted.rbegin(); it != nesting.sorted.rend(); ++it) {
    SemanticNode node = nodeOf(records[*it], measurements);
    node.structuralPath = std::move(paths[*it]);
    node.children.reserve(nesting.children[*it].size());
    for (std::size_t child : nesting.children[*it]) {
      node.children.push_back(std::move(*nodes[child]));
      nodes[child].reset();
    }
    nodes[*it] = std::move(node);
  }

  SemanticNode root;
  if (rootRecord) {
    root = nodeOf(records[*rootRecord], measurements);
  } else {
    root.role = Role::Kind::container;
    root.frame = viewport;
  }
  root.structuralPath = rootPathText;
  root.children.reserve(nesting.topLevel.size());
  for (std::size_t order : nesting.topLevel) root.children.push_back(std::move(*nodes[order]));
  return root;
}

std::optional<TextMetrics> TreeAssembly::textMetrics(const ProbeRecord& record,
                                                     const std::vector<ProbeMeasurement>& measurements) {
  if (!record.role.isTextBearing() || !record.text || record.text->empty()) return std::nullopt;
  for (char32_t c : foundation::codePoints(*record.text)) {
    if (isLineBreak(c)) return std::nullopt;
  }
  const Size size = record.frame.size();
  auto match = std::find_if(measurements.rbegin(), measurements.rend(), [&size](const ProbeMeasurement& m) {
    return near(m.returnedSize.width, size.width) && near(m.returnedSize.height, size.height);
  });
  if (match == measurements.rend()) return std::nullopt;
  const double lineHeight = match->intrinsicSize.height;
  if (!(lineHeight > 0)) return std::nullopt;
  const auto rendered = lineCount(match->returnedSize.height / lineHeight);
  const auto ideal = lineCount(match->idealSizeAtProposedWidth.height / lineHeight);
  if (!rendered || !ideal) return std::nullopt;
  return TextMetrics{match->intrinsicSize.width, *rendered, *ideal};
}

}  // namespace quorbelui::probe
