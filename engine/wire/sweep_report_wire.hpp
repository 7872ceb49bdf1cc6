#pragma once
// The wire form of a variant sweep: per variant its name, status and
// findings (or why it could not be measured), and the sweep's Markdown grid.

#include <optional>
#include <string>
#include <vector>

#include "kernel/lint/quorbel.hpp"
#include "platform/foundation/json.hpp"
#include "probe/sweep/sweep_report.hpp"

namespace quorbelui::cli {

struct SweepCellWire {
  std::string variant;
  std::optional<std::string> status;  // absent when the variant was not measured
  std::vector<Finding> findings;
  std::optional<std::string> error;

  bool wasMeasured() const { return status.has_value(); }
  friend bool operator==(const SweepCellWire&, const SweepCellWire&) = default;
};

struct SweepReportWire {
  std::string scenario;
  std::vector<SweepCellWire> cells;
  std::string grid;

  SweepReportWire(std::string scenario, std::vector<SweepCellWire> cells, std::string grid)
      : scenario(std::move(scenario)), cells(std::move(cells)), grid(std::move(grid)) {}
  // Each cell's variant name, its quorbel's status and findings (none when
  // unmeasured) and its error; the report's grid as it renders it.
  explicit SweepReportWire(const probe::SweepReport& report);

  // Every cell measured and passing; a sweep without cells is clean.
  bool isClean() const;
  friend bool operator==(const SweepReportWire&, const SweepReportWire&) = default;
};

void writeJson(foundation::JsonWriter& out, const SweepCellWire& cell);
void writeJson(foundation::JsonWriter& out, const SweepReportWire& report);
SweepCellWire sweepCellWireFromJson(foundation::JsonValue json, const foundation::JsonPath& path = {});
SweepReportWire sweepReportWireFromJson(foundation::JsonValue json, const foundation::JsonPath& path = {});

}  // namespace quorbelui::cli
