#pragma once
// Turns the flat records of one snapshot into one semantic tree. Probed views
// do not say who their parent is: a record becomes the child of the smallest
// earlier-sorted record whose frame contains it, the record that matches the
// viewport becomes the root (else a synthetic container spans the viewport),
// and text-bearing nodes get text metrics from the layout measurements.
// A pure function of its inputs; deep nesting is built without recursion.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/tree/semantic_node.hpp"
#include "probe/recorder/layout_records.hpp"
#include "probe/records/probe_record.hpp"

namespace quorbelui::probe {

using MeasurementsById = std::map<std::string, std::vector<ProbeMeasurement>, std::less<>>;

struct TreeAssembly {
  // How far a container's frame is widened on every side before the containment test.
  static constexpr double containmentEpsilon = 0.5;
  // Tolerance of the viewport match and of the measurement match.
  static constexpr double sizeMatchEpsilon = 0.5;
  static constexpr std::string_view rootPath = "root";

  // The root node with structural paths assigned; never fails.
  static SemanticNode assemble(const std::vector<ProbeRecord>& records, const MeasurementsById& measurements,
                               const Rect& viewport);

  // Metrics of a single-line text-bearing record from the latest measurement
  // whose answer matches its frame; absent when they cannot be formed.
  static std::optional<TextMetrics> textMetrics(const ProbeRecord& record,
                                                const std::vector<ProbeMeasurement>& measurements);
};

}  // namespace quorbelui::probe
