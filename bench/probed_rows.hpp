#pragma once
// A scenario of a given number of probed text rows in one stack, for the
// benchmarks that host scenarios.

#include <string>
#include <vector>

#include "platform/ui/ui.hpp"
#include "probe/modifiers/quorbel_probe.hpp"
#include "probe/scenario/quorbel_scenario.hpp"

namespace quorbelui::bench {

class ProbedRows : public probe::QuorbelScenario {
 public:
  explicit ProbedRows(int rows) : rows_(rows) {}
  std::string name() const override { return "probed-rows"; }
  platform::ui::View body(probe::ScenarioState&) const override {
    std::vector<platform::ui::View> rows;
    for (int i = 0; i < rows_; ++i) {
      const std::string text = "Row " + std::to_string(i);
      rows.push_back(
          platform::ui::Text(text).modifier(probe::quorbelProbe("row-" + std::to_string(i), Role::Kind::text, text)));
    }
    return platform::ui::VStack(platform::ui::HorizontalAlignment::leading, 2, rows);
  }

 private:
  int rows_;
};

}  // namespace quorbelui::bench
