#pragma once
// A button whose probe declares it plain text, which also keeps it from the tap-target rule.

#include <string>
#include <string_view>

#include "kernel/tree/geometry.hpp"
#include "probe/scenario/quorbel_scenario.hpp"

namespace quorbelui::demo {

class MisreportedRoleScenario final : public probe::QuorbelScenario {
 public:
  static constexpr std::string_view scenarioName = "lie-misreported-role";
  static constexpr Size recommendedViewport{260, 120};
  static constexpr Size buttonSize{80, 6};

  std::string name() const override { return std::string(scenarioName); }
  platform::ui::View body(probe::ScenarioState& state) const override;
};

}  // namespace quorbelui::demo
