#pragma once
// The bounded layout log of one hosted scenario: every sizing question and
// placement of its probed views, with generations that only grow. A log that
// outgrows its trigger is compacted inside the append that crossed it, to the
// newest entries of the most recently seen ids, so the cost per append stays
// constant however long the scenario runs.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/environment.hpp"
#include "probe/recorder/layout_records.hpp"

namespace quorbelui::probe {

class ProbeRecorder {
 public:
  // Entries a log may hold before the next append compacts it, at the least.
  static constexpr std::int64_t initialTrigger = 4096;
  // Entries kept per id: distinct returned sizes for measurements, newest placements.
  static constexpr std::size_t measurementsPerId = 16;
  static constexpr std::size_t placementsPerId = 8;
  // Ids kept by a compaction: those seen most recently.
  static constexpr std::size_t idsKept = 1024;

  void record(ProbeMeasurement measurement);
  void record(ProbePlacement placement);

  bool isEmpty() const { return measurements_.empty() && placements_.empty(); }
  std::set<std::string> recordedProbeIDs() const;
  std::vector<ProbeMeasurement> measurements(std::string_view probeID) const;
  std::vector<ProbePlacement> placements(std::string_view probeID) const;
  std::optional<ProbeMeasurement> latestMeasurement(std::string_view probeID) const;
  std::optional<ProbePlacement> latestPlacement(std::string_view probeID) const;

  // Empties both logs and restores the triggers; the generations go on counting.
  void reset();

  const std::vector<ProbeMeasurement>& measurements() const { return measurements_; }
  const std::vector<ProbePlacement>& placements() const { return placements_; }
  std::int64_t measurementGeneration() const { return measurementGeneration_; }
  std::int64_t placementGeneration() const { return placementGeneration_; }

 private:
  std::vector<ProbeMeasurement> measurements_;
  std::vector<ProbePlacement> placements_;
  std::int64_t measurementGeneration_ = 0;
  std::int64_t placementGeneration_ = 0;
  std::int64_t measurementTrigger_ = initialTrigger;
  std::int64_t placementTrigger_ = initialTrigger;
};

// The recorder of the nearest root above a view; absent outside any root.
inline const platform::ui::EnvironmentKey<std::shared_ptr<ProbeRecorder>> probeRecorder{nullptr};

}  // namespace quorbelui::probe
