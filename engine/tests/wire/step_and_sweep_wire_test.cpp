#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

#include "testing/json_inspection.hpp"
#include "engine/wire/step_result_wire.hpp"
#include "engine/wire/sweep_report_wire.hpp"
#include "kernel/delta/tree_diff.hpp"
#include "testing/tree_builder.hpp"

namespace quorbelui::cli::testing {
namespace {
namespace QUORBELUI_TEST_UNIT {

using namespace quorbelui::testing;
using ::testing::ElementsAre;

const Finding kTapFinding{"tap-target", Finding::Severity::error, "save", "too small", "grow it"};

probe::StepResult step(bool settled) {
  SemanticNode before = screen({button("save", Rect{0, 0, 8, 8})});
  SemanticNode after = screen({button("save", Rect{0, 0, 8, 8}), text("done", Rect{0, 20, 80, 20})});
  Quorbel quorbel("s", {kTapFinding}, std::chrono::system_clock::time_point{});
  return probe::StepResult{"save",
                           before,
                           after,
                           settled ? probe::SettleResult::settled({}) : probe::SettleResult::timedOut({}),
                           TreeDiff::compute(before, after),
                           quorbel,
                           12.5};
}

std::string json(const auto& value) { return foundation::jsonText(value); }

TEST(StepResultWireTest, CarriesTheStepWithTheAfterTreeOnlyWhenAsked) {
  const probe::StepResult performed = step(false);
  StepResultWire without(performed, false);
  EXPECT_EQ(keysOf(InspectedJson(json(without)).at("")),
            (std::set<std::string>{"delta", "elapsedMs", "findings", "probe", "settled", "status"}));
  EXPECT_EQ(without.status, "FAIL");
  EXPECT_FALSE(without.settled);
  EXPECT_EQ(without.elapsedMs, 12.5);
  EXPECT_EQ(without.delta, CompactDelta(performed.delta));

  StepResultWire with(performed, true);
  ASSERT_TRUE(with.tree);
  EXPECT_EQ(with.tree->ids, (std::vector<std::string>{"", "save", "done"}));

  probe::StepResult noAfter = step(true);
  noAfter.after.reset();
  EXPECT_FALSE(StepResultWire(noAfter, true).tree);
}

TEST(StepResultWireTest, RoundTripsWithAndWithoutItsOptionalKeys) {
  StepResultWire plain(step(true), true);
  EXPECT_EQ(readText(json(plain), [](auto v, const auto& p) { return stepResultWireFromJson(v, p); }), plain);

  StepResultWire counted = plain;
  counted.findingCounts = std::map<std::string, std::int64_t>{{"tap-target", 3}, {"offscreen", 1}};
  counted.omittedFindings = 2;
  counted.tree.reset();
  const std::string text = json(counted);
  EXPECT_EQ(InspectedJson(text).text("/findingCounts"), R"({"offscreen":1,"tap-target":3})");
  EXPECT_EQ(readText(text, [](auto v, const auto& p) { return stepResultWireFromJson(v, p); }), counted);
}

TEST(SweepReportWireTest, AbsentStatusAndErrorAreLeftOutAndDecideCleanness) {
  SweepReportWire report{"card",
                         {SweepCellWire{"en_US/light", "PASS", {}, std::nullopt},
                          SweepCellWire{"en_US/dark", std::nullopt, {}, "no tree"}},
                         "grid"};
  const std::string text = json(report);
  InspectedJson inspected(text);
  EXPECT_EQ(keysOf(inspected.at("/cells/0")), (std::set<std::string>{"findings", "status", "variant"}));
  EXPECT_EQ(keysOf(inspected.at("/cells/1")), (std::set<std::string>{"error", "findings", "variant"}));
  EXPECT_EQ(readText(text, [](auto v, const auto& p) { return sweepReportWireFromJson(v, p); }), report);

  EXPECT_FALSE(report.cells[1].wasMeasured());
  EXPECT_FALSE(report.isClean());
  report.cells.pop_back();
  EXPECT_TRUE(report.isClean());
  report.cells[0].status = "FAIL";
  EXPECT_FALSE(report.isClean());
  EXPECT_TRUE((SweepReportWire{"empty", {}, ""}).isClean());
}

TEST(SweepReportWireTest, IsBuiltFromTheReportCellByCell) {
  probe::Variant dark = probe::Variant::baseline();
  dark.colorScheme = platform::ui::ColorScheme::dark;
  probe::SweepReport report{
      "card",
      {probe::SweepCell{probe::Variant::baseline(),
                        Quorbel("card", {kTapFinding}, std::chrono::system_clock::time_point{}), std::nullopt},
       probe::SweepCell{dark, std::nullopt, "no tree"}}};
  SweepReportWire wire(report);
  EXPECT_EQ(wire.scenario, "card");
  EXPECT_EQ(wire.grid, report.markdownGrid());
  EXPECT_EQ(wire.cells,
            (std::vector<SweepCellWire>{{probe::Variant::baseline().name(), "FAIL", {kTapFinding}, std::nullopt},
                                        {dark.name(), std::nullopt, {}, "no tree"}}));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli::testing
