#pragma once
// The cells of one sweep, which of them failed or went unmeasured, and a
// Markdown grid of rule against variant for people to read.

#include <string>
#include <vector>

#include "probe/sweep/sweep_cell.hpp"

namespace quorbelui::probe {

struct SweepReport {
  std::string scenario;
  // One per variant, in the order of the variants.
  std::vector<SweepCell> cells;

  // Measured cells whose quorbel failed, in cell order.
  std::vector<SweepCell> failingCells() const;
  // Cells without a quorbel, in cell order.
  std::vector<SweepCell> unmeasuredCells() const;
  // No failing and no unmeasured cells.
  bool isClean() const;

  // A clean report without findings is one sentence; otherwise a table with a
  // row per rule id and a column per cell holding its finding count ("·" for
  // none, "?" when unmeasured). No final line feed.
  std::string markdownGrid() const;
};

}  // namespace quorbelui::probe
