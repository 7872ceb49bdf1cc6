#include <gtest/gtest.h>

#include "kernel/tree/semantic_node_json.hpp"
#include "probe/scenario/probe_action.hpp"
#include "probe/tests/modifiers/probed_settings_view.hpp"
#include "testing/golden_file.hpp"

namespace quorbelui::probe {
namespace {

using quorbelui::testing::expectGolden;
using testing::ProbedSettings;

class ProbedSettingsTest : public ::testing::Test {
 protected:
  ProbedSettings scenario;
  std::shared_ptr<ScenarioState> state = ScenarioState::create();
  std::vector<SemanticNode> trees;
  platform::ui::HostingView host{testing::hosted(scenario, state, {320, 240}, quorbelRoot([this](const SemanticNode& tree) {
                                                   trees.push_back(tree);
                                                 }))};

  void SetUp() override {
    host.setFrame({0, 0, 320, 240});
    host.layoutSubtreeIfNeeded();
  }
};

TEST_F(ProbedSettingsTest, YieldsTheGoldenTreeAndItsAdvancedFormAfterAToggle) {
  ASSERT_FALSE(trees.empty());
  expectGolden("probe/tests/golden/probed-settings.tree.json", writeSemanticNode(trees.back(), foundation::JsonStyle::pretty));

  const auto actionable = state->actionableProbes();
  ASSERT_TRUE(actionable.count("advanced-toggle"));
  EXPECT_EQ(actionable.at("advanced-toggle"), (std::vector<std::string>{"tap", "toggle"}));

  int announcements = 0;
  auto subscription = state->onWillChange([&announcements] { ++announcements; });
  ProbeAction::toggle("advanced-toggle").apply(*state);
  EXPECT_EQ(announcements, 1);
  host.layoutSubtreeIfNeeded();
  expectGolden("probe/tests/golden/probed-settings.advanced.tree.json", writeSemanticNode(trees.back(), foundation::JsonStyle::pretty));
}

}  // namespace
}  // namespace quorbelui::probe
