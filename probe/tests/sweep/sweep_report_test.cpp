#include "probe/sweep/sweep_report.hpp"

#include <gtest/gtest.h>

namespace quorbelui::probe {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace ui = platform::ui;

const Variant kLight = Variant::baseline();
const Variant kDark{"en_US", ui::ColorScheme::dark, ui::DynamicTypeSize::medium, ui::LayoutDirection::leftToRight,
                    std::nullopt};

Finding finding(const char* rule, Finding::Severity severity = Finding::Severity::error) {
  return Finding{rule, severity, "node", "message", std::nullopt};
}

SweepCell measured(const Variant& variant, std::vector<Finding> findings) {
  return {variant, Quorbel("checkout", std::move(findings), std::chrono::system_clock::now()), std::nullopt};
}

SweepCell unmeasured(const Variant& variant) { return {variant, std::nullopt, "settle timed out"}; }

TEST(SweepReport, SortsCellsAndDrawsTheGrid) {
  const auto warning = Finding::Severity::warning;
  const struct {
    const char* what;
    std::vector<SweepCell> cells;
    std::size_t failing;
    std::size_t unmeasured;
    bool clean;
    std::string grid;
  } cases[] = {
      {"no cells", {}, 0, 0, true, "All 0 variant(s) of `checkout` are clean."},
      {"all passing without findings",
       {measured(kLight, {}), measured(kDark, {})},
       0,
       0,
       true,
       "All 2 variant(s) of `checkout` are clean."},
      {"warnings alone keep it clean but give rows",
       {measured(kLight, {finding("low-contrast", warning)}), measured(kDark, {})},
       0,
       0,
       true,
       "| rule | en_US/light/m/ltr | en_US/dark/m/ltr |\n|---|---|---|\n| `low-contrast` | 1 | \xC2\xB7 |"},
      {"rule ids by code point, counts, dots and question marks",
       {measured(kLight, {finding("low-contrast"), finding("low-contrast"), finding("Zoom", warning)}),
        unmeasured(kDark), measured(kLight, {finding("baseline-drift", warning)})},
       1,
       1,
       false,
       "| rule | en_US/light/m/ltr | en_US/dark/m/ltr | en_US/light/m/ltr |\n"
       "|---|---|---|---|\n"
       "| `Zoom` | 1 | ? | \xC2\xB7 |\n"
       "| `baseline-drift` | \xC2\xB7 | ? | 1 |\n"
       "| `low-contrast` | 2 | ? | \xC2\xB7 |"},
      {"unmeasured cells without findings are not called clean",
       {measured(kLight, {}), unmeasured(kDark)},
       0,
       1,
       false,
       "| rule | en_US/light/m/ltr | en_US/dark/m/ltr |\n|---|---|---|\n| (any rule) | \xC2\xB7 | ? |"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const SweepReport report{"checkout", c.cells};
    EXPECT_EQ(report.failingCells().size(), c.failing);
    EXPECT_EQ(report.unmeasuredCells().size(), c.unmeasured);
    EXPECT_EQ(report.isClean(), c.clean);
    EXPECT_EQ(report.markdownGrid(), c.grid);
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::probe
