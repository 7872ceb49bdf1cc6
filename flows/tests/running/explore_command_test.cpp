#include "flows/running/explore_command.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "engine/scenario/quorbel_engine.hpp"
#include "engine/tests/scenario/engine_fixture.hpp"
#include "platform/foundation/json.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using testing::engineErrorOf;

class ExploreCommandTest : public testing::EngineFixture {
 protected:
  ExploreCommand::Report explore(const std::string& scenario, std::optional<std::string> out = std::nullopt,
                                 double slider = 0.5) {
    return ExploreCommand{scenario, "Sample text", slider, std::move(out)}.report(engine());
  }
};

TEST_F(ExploreCommandTest, EachVerbRunsFromTheInitialStateInOrder) {
  const ExploreCommand::Report report = explore("toggling");
  std::vector<std::string> performed;
  for (const auto& step : report.steps) performed.push_back(step.verb + " " + step.probe);
  EXPECT_THAT(performed, ElementsAre("tap switch", "toggle switch"));
  // Both start from the scenario as hosted, so both show the same change.
  EXPECT_EQ(report.steps[0].change, report.steps[1].change);
  EXPECT_EQ(report.actions, 2);
  EXPECT_EQ(report.passed + report.failed, report.actions);
  EXPECT_FALSE(report.initialDrawing.has_value());
  const std::string json = foundation::jsonText(report);
  EXPECT_EQ(json.find("drawing"), std::string::npos);
  foundation::JsonDocument document = foundation::parseJson(json);
  EXPECT_EQ(exploreReportFromJson(document.root()), report);
}

TEST_F(ExploreCommandTest, RefusesBeforeHostingOrWriting) {
  const fs::path out = root / "never";
  const auto refusal = [&](const std::string& scenario, double slider) -> std::string {
    try {
      explore(scenario, out.string(), slider);
    } catch (const std::exception& error) {
      return error.what();
    }
    return "explored";
  };
  EXPECT_EQ(refusal("nope", std::numeric_limits<double>::quiet_NaN()), "--slider-value must be a finite number");
  EXPECT_EQ(refusal("passing", std::numeric_limits<double>::infinity()), "--slider-value must be a finite number");
  EXPECT_EQ(refusal("nope", 0.5), engineErrorOf([&] { engine().render("nope", std::nullopt, 3); }));
  EXPECT_FALSE(fs::exists(out));
}

TEST_F(ExploreCommandTest, DrawsEveryStepAndKeepsCollidingNamesApart) {
  const fs::path out = root / "a" / "b";
  const ExploreCommand::Report report = explore("toggling", out.string());
  EXPECT_EQ(report.initialDrawing, (out / "initial.svg").string());
  EXPECT_EQ(report.steps[0].drawing, (out / "tap-switch.svg").string());
  for (const auto& step : report.steps) EXPECT_TRUE(fs::exists(*step.drawing)) << *step.drawing;

  const std::vector<std::pair<std::pair<std::string, std::string>, std::string>> names{
      {{"tap", "login.button"}, "tap-login-button.svg"},
      {{"setText", "row 1/email"}, "setText-row-1-email.svg"},
      {{"tap", "caf\u00e9_\u0661"}, "tap-caf\u00e9_\u0661.svg"},
      {{"tap", "e\u0301!"}, "tap-e\u0301-.svg"},
  };
  for (const auto& [input, name] : names) EXPECT_EQ(ExploreCommand::drawingName(input.first, input.second), name);
}

TEST(ExploreReportSummary, ListsStepsAndTotals) {
  Finding warning{"r", Finding::Severity::warning, "n", "m", std::nullopt};
  const ExploreCommand::Report report{
      "s",
      2,
      1,
      1,
      1,
      std::nullopt,
      {{"a", "tap", "PASS", true, "added 1, removed 0, moved 0, changed 0", {warning}, std::nullopt},
       {"b", "toggle", "FAIL", false, "added 0, removed 0, moved 0, changed 0", {}, std::nullopt}}};
  EXPECT_EQ(report.summaryText(),
            "PASS  tap a  added 1, removed 0, moved 0, changed 0  (1 finding(s))\n"
            "FAIL  toggle b  added 0, removed 0, moved 0, changed 0\n"
            "1 of 2 actions pass; 1 changed nothing\n");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
