#include "discover/emission/summary_text.hpp"

#include <gtest/gtest.h>

namespace quorbelui::discover::TypedSubjectEmitter {
namespace {
namespace QUORBELUI_TEST_UNIT {

TEST(SummaryText, CountsOnOneLineThenImportsAndUnavailableViews) {
  Summary summary;
  summary.path = "out/Subjects.swift";
  summary.subjects = {{"Home", "A.swift", 1, {}, {}}};
  summary.argumentFree = 1;
  summary.skippedName = 2;
  summary.skippedAccess = 3;
  summary.skippedModule = 4;
  summary.skippedAmbiguous = 5;
  std::string const first =
      "wrote 1 subject(s) to out/Subjects.swift: 1 with no data, 0 on placeholders, 0 from fixtures; 0 unavailable; "
      "skipped (not an identifier: 2, not visible from the runner: 3, in a target a runner cannot import: 4, name "
      "declared twice: 5)\n";
  EXPECT_EQ(summaryText(summary), first);

  summary.addedImports = {"Kit"};
  summary.addedTestableImports = {"App", "Model"};
  summary.unavailable = {{"Grid", "B.swift", 7, {"Grid<Item>", "(generic parameter)", "", "generic view"}},
                         {"Card", "C.swift", 2, {"Theme", "config", "config.theme", "no placeholder"}}};
  EXPECT_EQ(summaryText(summary).substr(first.size()),
            "imported for the subjects: Kit, @testable App, @testable Model\n"
            "unavailable  Grid  B.swift:7  needs `Grid<Item>` for `(generic parameter)`: generic view\n"
            "unavailable  Card  C.swift:2  needs `Theme` for `config.theme`: no placeholder\n");
  summary.addedImports.clear();
  EXPECT_EQ(summaryText(summary).find("imported for the subjects: @testable App, @testable Model\n"), first.size());
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::discover::TypedSubjectEmitter
