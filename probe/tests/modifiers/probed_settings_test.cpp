#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>

#include "testing/build_paths.hpp"
#include "kernel/lint/standard_judgement.hpp"
#include "kernel/tree/semantic_node_json.hpp"
#include "platform/foundation/shell_quote.hpp"
#include "probe/scenario/probe_action.hpp"
#include "probe/tests/modifiers/probed_settings_view.hpp"
#include "testing/golden_file.hpp"

namespace quorbelui::probe {
namespace {
namespace QUORBELUI_TEST_UNIT {

using quorbelui::testing::expectGolden;
using testing::ProbedSettings;

class ProbedSettingsTest : public ::testing::Test {
 protected:
  ProbedSettings scenario;
  std::shared_ptr<ScenarioState> state = ScenarioState::create();
  std::vector<SemanticNode> trees;
  platform::ui::HostingView host{testing::hosted(
      scenario, state, {320, 240}, quorbelRoot([this](const SemanticNode& tree) { trees.push_back(tree); }))};

  void SetUp() override {
    host.setFrame({0, 0, 320, 240});
    host.layoutSubtreeIfNeeded();
  }
};

TEST_F(ProbedSettingsTest, YieldsTheGoldenTreeAndItsAdvancedFormAfterAToggle) {
  ASSERT_FALSE(trees.empty());
  expectGolden("probe/tests/golden/probed-settings.tree.json",
               writeSemanticNode(trees.back(), foundation::JsonStyle::pretty));

  const auto actionable = state->actionableProbes();
  ASSERT_TRUE(actionable.count("advanced-toggle"));
  EXPECT_EQ(actionable.at("advanced-toggle"), (std::vector<std::string>{"tap", "toggle"}));

  int announcements = 0;
  auto subscription = state->onWillChange([&announcements] { ++announcements; });
  ProbeAction::toggle("advanced-toggle").apply(*state);
  EXPECT_EQ(announcements, 1);
  host.layoutSubtreeIfNeeded();
  expectGolden("probe/tests/golden/probed-settings.advanced.tree.json",
               writeSemanticNode(trees.back(), foundation::JsonStyle::pretty));
}

TEST_F(ProbedSettingsTest, BothFormsPassTheStandardRules) {
  const auto judge = [](const SemanticNode& tree) {
    return judgeWithStandardRules(tree, 320, 240, "probed-settings", true);
  };
  const Quorbel plain = judge(trees.back());
  EXPECT_EQ(plain.status, Quorbel::Status::pass);
  EXPECT_TRUE(plain.findings.empty());
  ProbeAction::toggle("advanced-toggle").apply(*state);
  host.layoutSubtreeIfNeeded();
  ASSERT_EQ(trees.back().children.size(), 6u);
  const Quorbel advanced = judge(trees.back());
  EXPECT_EQ(advanced.status, Quorbel::Status::pass);
  EXPECT_TRUE(advanced.findings.empty());
}

// Runs the built program on the golden tree, as a user would judge it.
TEST(ProbedSettingsGolden, PassesTheStandardJudgementOfTheProgram) {
  const std::string command =
      foundation::shellWord(quorbelui::testing::binaryDir() + "/programs/quorbelui") + " judge --summary --name probed-settings " +
      foundation::shellWord(quorbelui::testing::sourcePath("probe/tests/golden/probed-settings.tree.json").string());
  FILE* child = ::popen(command.c_str(), "r");
  ASSERT_NE(child, nullptr);
  std::string out;
  char buffer[4096];
  for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, child)) > 0;) out.append(buffer, read);
  const int status = ::pclose(child);
  EXPECT_EQ(out, "PASS  probed-settings\n  no findings\n");
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::probe
