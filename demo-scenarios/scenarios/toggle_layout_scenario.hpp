#pragma once
// A toggle whose action replaces part of the screen: collapsed it shows a
// summary line, expanded a detail line and a button. The state's cell
// "advanced-toggle" decides; `isExpanded` is only its first value.

#include <string>
#include <string_view>

#include "kernel/tree/geometry.hpp"
#include "probe/scenario/quorbel_scenario.hpp"

namespace quorbelui::demo {

class ToggleLayoutScenario final : public probe::QuorbelScenario {
 public:
  static constexpr std::string_view scenarioName = "demo-toggle-layout";
  static constexpr Size recommendedViewport{360, 200};
  static constexpr std::string_view toggleProbeID = "advanced-toggle";
  static constexpr Size toggleSize{260, 28};
  static constexpr Size actionButtonSize{140, 30};

  explicit ToggleLayoutScenario(bool isExpanded) : isExpanded(isExpanded) {}

  bool isExpanded;

  std::string name() const override { return std::string(scenarioName); }
  platform::ui::View body(probe::ScenarioState& state) const override;
};

}  // namespace quorbelui::demo
