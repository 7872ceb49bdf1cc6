#include "probe/sweep/sweep.hpp"

#include <gtest/gtest.h>

#include "kernel/lint/rule_engine.hpp"
#include "probe/settle/oracle_host_error.hpp"
#include "probe/tests/host/host_fixture.hpp"
#include "testing/golden_file.hpp"

namespace quorbelui::probe {
namespace {
namespace QUORBELUI_TEST_UNIT {

using quorbelui::testing::expectGolden;
namespace ui = platform::ui;

std::vector<std::string> names(const std::vector<SweepCell>& cells) {
  std::vector<std::string> result;
  for (const SweepCell& cell : cells) result.push_back(cell.variant.name());
  return result;
}

class SweepTest : public testing::HostFixture {};

TEST_F(SweepTest, SweepsEveryVariantInMatrixOrder) {
  const Sweep sweep{std::make_shared<testing::ToggleLayout>(),
                    Sweep::matrix({"en_US", "ar"}, {ui::ColorScheme::light, ui::ColorScheme::dark}, {}, {}, {})};
  // The idle card shows no sync row, so the expectation fails in every variant.
  LintRuleList rules = RuleEngine::standardRules();
  rules.push_back(
      std::make_shared<ExpectationSet>("rows", std::vector{Expectation("sync-row").text("Sync every hour")}));
  const SweepReport report = sweep.run(rules, 3, false, loop);

  EXPECT_EQ(report.scenario, "toggle-layout");
  EXPECT_EQ(names(report.cells),
            (std::vector<std::string>{"en_US/light/m/ltr", "en_US/dark/m/ltr", "ar/light/m/ltr", "ar/dark/m/ltr"}));
  for (const SweepCell& cell : report.cells) {
    ASSERT_TRUE(cell.quorbel) << cell.error.value_or("");
    EXPECT_FALSE(cell.error);
    EXPECT_FALSE(cell.quorbel->tree);
    EXPECT_EQ(cell.quorbel->scenario, "toggle-layout [" + cell.variant.name() + "]");
  }
  EXPECT_TRUE(report.unmeasuredCells().empty());
  EXPECT_EQ(report.failingCells().size(), 4u);
  expectGolden("probe/tests/golden/toggle-layout.sweep.md", report.markdownGrid());
}

TEST_F(SweepTest, AVariantThatCannotSettleIsUnmeasuredAndTheSweepGoesOn) {
  const Variant sized{"en_US", ui::ColorScheme::light, ui::DynamicTypeSize::medium, ui::LayoutDirection::leftToRight,
                      Size{200, 100}};
  const Sweep sweep{std::make_shared<testing::NoGeometry>(), {sized, sized}};
  const SweepReport report = sweep.run({}, 0.5, true, loop);

  ASSERT_EQ(report.cells.size(), 2u);
  for (const SweepCell& cell : report.cells) {
    EXPECT_FALSE(cell.quorbel);
    ASSERT_TRUE(cell.error);
    EXPECT_TRUE(cell.error->starts_with("scenario 'no-geometry' at 200 x 100 pt after 0.5 s and ")) << *cell.error;
  }
  EXPECT_EQ(report.cells[0].error, report.cells[1].error);
  EXPECT_EQ(report.unmeasuredCells().size(), 2u);
  EXPECT_FALSE(report.isClean());
  EXPECT_EQ(report.markdownGrid(),
            "| rule | en_US/light/m/ltr/200x100 | en_US/light/m/ltr/200x100 |\n|---|---|---|\n| (any rule) | ? | ? |");
}

TEST_F(SweepTest, NoVariantsGiveACleanEmptyReport) {
  const SweepReport report = Sweep{std::make_shared<testing::ToggleLayout>(), {}}.run({}, 3, false, loop);
  EXPECT_EQ(report.scenario, "toggle-layout");
  EXPECT_TRUE(report.cells.empty());
  EXPECT_TRUE(report.isClean());
  EXPECT_EQ(report.markdownGrid(), "All 0 variant(s) of `toggle-layout` are clean.");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::probe
