#include "demo-scenarios/catalog/demo_scenarios.hpp"

#include <memory>

#include "demo-scenarios/scenarios/clean_settings_scenario.hpp"
#include "demo-scenarios/scenarios/offscreen_button_scenario.hpp"
#include "demo-scenarios/scenarios/overlapping_badges_scenario.hpp"
#include "demo-scenarios/scenarios/toggle_layout_scenario.hpp"
#include "demo-scenarios/scenarios/truncating_label_scenario.hpp"
#include "demo-scenarios/scenarios/undersized_tap_target_scenario.hpp"

namespace quorbelui::demo {

namespace {

const std::vector<std::string>& truncatingLabelProbes() {
  static const std::vector<std::string> ids{"storage-title", "storage-detail"};
  return ids;
}
const std::vector<std::string>& overlappingBadgesProbes() {
  static const std::vector<std::string> ids{"offers-title", "badge-row", "badge-new", "badge-sale"};
  return ids;
}
const std::vector<std::string>& offscreenButtonProbes() {
  static const std::vector<std::string> ids{"filters-title", "apply-button"};
  return ids;
}
const std::vector<std::string>& undersizedTapTargetProbes() {
  static const std::vector<std::string> ids{"notifications-title", "dismiss-button"};
  return ids;
}
const std::vector<std::string>& toggleLayoutProbes() {
  static const std::vector<std::string> ids{"advanced-toggle", "collapsed-summary"};
  return ids;
}
const std::vector<std::string>& cleanSettingsProbes() {
  static const std::vector<std::string> ids{"settings-title", "card-layer",    "card-surface", "card-pill",
                                            "button-row",     "cancel-button", "save-button"};
  return ids;
}

}  // namespace

std::vector<DemoScenarioEntry> DemoScenarios::all() {
  return {
      demoScenarioEntryOf<TruncatingLabelScenario>(truncatingLabelProbes()),
      demoScenarioEntryOf<OverlappingBadgesScenario>(overlappingBadgesProbes()),
      demoScenarioEntryOf<OffscreenButtonScenario>(offscreenButtonProbes()),
      demoScenarioEntryOf<UndersizedTapTargetScenario>(undersizedTapTargetProbes()),
      makeDemoScenarioEntry([] { return std::make_shared<const ToggleLayoutScenario>(false); },
                            ToggleLayoutScenario::recommendedViewport, toggleLayoutProbes()),
      demoScenarioEntryOf<CleanSettingsScenario>(cleanSettingsProbes()),
  };
}

std::optional<DemoScenarioEntry> DemoScenarios::entry(const std::string& named) {
  for (auto& candidate : all()) {
    if (candidate.name == named) return std::move(candidate);
  }
  return std::nullopt;
}

probe::ScenarioRegistry DemoScenarios::registry() {
  std::vector<probe::ScenarioEntry> entries;
  for (const auto& entry : all()) entries.push_back(entry.makeRegistryEntry());
  return probe::ScenarioRegistry(std::move(entries));
}

}  // namespace quorbelui::demo
