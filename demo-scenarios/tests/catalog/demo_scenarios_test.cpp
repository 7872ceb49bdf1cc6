#include "demo-scenarios/tests/demo_fixture.hpp"

namespace quorbelui::demo::testing {
namespace {
namespace QUORBELUI_TEST_UNIT {

const std::vector<std::string> catalogueNames{"demo-truncating-label", "demo-overlapping-badges",
                                              "demo-offscreen-button", "demo-undersized-tap-target",
                                              "demo-toggle-layout",    "demo-clean-settings"};

std::vector<std::string> namesOf(const std::vector<DemoScenarioEntry>& entries) {
  std::vector<std::string> names;
  for (const auto& entry : entries) names.push_back(entry.name);
  return names;
}

using DemoScenariosCatalogue = DemoFixture;

TEST_F(DemoScenariosCatalogue, RegistryServesTheSixEntriesInOrderWithTheirViewportsAndNoExpectations) {
  const auto all = DemoScenarios::all();
  ASSERT_EQ(all.size(), std::size_t(DemoScenarios::count));
  EXPECT_EQ(namesOf(all), catalogueNames);
  const probe::ScenarioRegistry registry = DemoScenarios::registry();
  EXPECT_EQ(registry.names(), catalogueNames);
  EXPECT_TRUE(registry.duplicateNames().empty());
  for (std::size_t i = 0; i < all.size(); ++i) {
    const probe::ScenarioEntry& registered = registry.entries()[i];
    EXPECT_EQ(registered.viewport(), std::optional<Size>(all[i].recommendedViewport)) << all[i].name;
    EXPECT_TRUE(registered.expectations().expectations.empty()) << all[i].name;
    EXPECT_EQ(all[i].scenarioEntry().name(), all[i].name);
  }
}

TEST_F(DemoScenariosCatalogue, EntryLooksUpExactNamesOnly) {
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
      {"demo-clean-settings", "demo-clean-settings"}, {"demo-toggle-layout", "demo-toggle-layout"},
      {"DEMO-CLEAN-SETTINGS", std::nullopt},          {"", std::nullopt},
      {"lie-misreported-text", std::nullopt},         {"demo-clean-settings ", std::nullopt},
  };
  for (const auto& [name, expected] : cases) {
    const auto found = DemoScenarios::entry(name);
    EXPECT_EQ(found ? std::optional<std::string>(found->name) : std::nullopt, expected) << "'" << name << "'";
  }
}

TEST_F(DemoScenariosCatalogue, MakeHostUsesTheRecommendedViewportUnlessGivenOne) {
  const DemoScenarioEntry entry = catalogued("demo-clean-settings");
  EXPECT_EQ(entry.makeHost(std::nullopt, 3, loop)->hostSize(), (Size{360, 260}));
  const auto wide = entry.makeHost(Size{500, 300}, 3, loop);
  EXPECT_EQ(wide->hostSize(), (Size{500, 300}));
  EXPECT_EQ(wide->currentTree().frame.size(), (Size{500, 300}));
  // Each call gives a host of its own, with a clock of its own.
  EXPECT_NE(entry.makeHost(std::nullopt, 3, loop)->clock(), entry.makeHost(std::nullopt, 3, loop)->clock());
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::demo::testing
