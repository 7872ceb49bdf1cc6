#include "kernel/lint/standard_judgement.hpp"

#include <cmath>
#include <string_view>

#include <gtest/gtest.h>

#include "testing/tree_builder.hpp"

namespace quorbelui {
namespace {
namespace QUORBELUI_TEST_UNIT {

using namespace quorbelui::testing;

std::vector<std::string> messages(const Quorbel& quorbel, std::string_view rule) {
  std::vector<std::string> found;
  for (const Finding& finding : quorbel.findings)
    if (finding.rule == rule) found.push_back(finding.message);
  return found;
}

TEST(StandardJudgement, AViewportSideNotAboveZeroIsTheRootFramesOwn) {
  // The root is 390 x 844; the probe lies beyond it, so the offscreen message names the viewport used.
  SemanticNode tree = screen({node("far", Role::Kind::button, {500, 900, 10, 10})});
  struct Case {
    double width;
    double height;
    std::string viewport;  // empty: the probe lies inside
  };
  const double nan = std::nan("");
  const std::vector<Case> cases = {
      {0, 0, "390 x 844"}, {-5, nan, "390 x 844"}, {200, 0, "200 x 844"}, {0, 300, "390 x 300"}, {1000, 1000, ""}};
  for (const Case& c : cases) {
    std::vector<std::string> expected;
    if (!c.viewport.empty())
      expected.push_back("'far' is visible but sits entirely outside the " + c.viewport +
                         " pt viewport (frame origin 500, 900)");
    EXPECT_EQ(messages(judgeWithStandardRules(tree, c.width, c.height, "viewports", true), "offscreen"), expected)
        << c.width << " x " << c.height;
  }
}

TEST(StandardJudgement, NamesTheScenarioAndReportsAnUnprobedTreeOnlyWhenProbesAreRequired) {
  SemanticNode unprobed = screen({node("", Role::Kind::text, {0, 0, 100, 20})});
  for (bool requiresProbedNodes : {true, false}) {
    Quorbel quorbel = judgeWithStandardRules(unprobed, 0, 0, "settings", requiresProbedNodes);
    EXPECT_EQ(quorbel.scenario, "settings");
    EXPECT_EQ(messages(quorbel, "vacuous-quorbel").size(), requiresProbedNodes ? 1u : 0u);
    EXPECT_EQ(quorbel.status, requiresProbedNodes ? Quorbel::Status::fail : Quorbel::Status::pass);
    EXPECT_FALSE(quorbel.tree);
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui
