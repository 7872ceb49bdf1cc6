#include "discover/scan/source_scan.hpp"

#include <gtest/gtest.h>

#include "discover/census/census_text.hpp"

namespace quorbelui::discover::TypedCensus {
namespace {
namespace QUORBELUI_TEST_UNIT {

std::vector<std::string> lines(Report const& report) {
  std::vector<std::string> out;
  for (Screen const& screen : report.screens) out.push_back(censusLine(screen) + " " + screen.module.value_or("-"));
  return out;
}

TEST(SourceScan, CoversViewsNamedByScenarioFilesAndSortsByFileLineAndName) {
  std::vector<SourceFile> sources{
      {"b.swift", "struct Zed: View {}; struct Amy: View {}"},
      {"Sources/App/Home.swift", "struct Home: View {}\nstruct Outer: View { struct Row: View {} }"},
      {"Tests/Plain.swift", "// ScenarioRegistry\nlet s = \"ScenarioRegistry\"; let h = Home(); let a = Amy()"},
      {"Tests/Scenarios.swift", "let r = ScenarioEntry(name: \"x\") { Row() }; let z = Zed.self"},
      {"a.swift", "struct Late: View {}"},
  };
  TargetTable targets{{"Sources/App/Home.swift", {"App", PackageLayout::Kind::executable, "/p/Sources/App"}}};
  Scan scan = TypedCensus::scan("/p", sources, targets);
  EXPECT_EQ(lines(scan.report), (std::vector<std::string>{
                                    "UNCOVERED swiftui-view  Home  Sources/App/Home.swift:1 App",
                                    "UNCOVERED swiftui-view  Outer  Sources/App/Home.swift:2 App",
                                    "covered   swiftui-view  Outer.Row  Sources/App/Home.swift:2 App",
                                    "UNCOVERED swiftui-view  Late  a.swift:1 -",
                                    "UNCOVERED swiftui-view  Amy  b.swift:1 -",
                                    "covered   swiftui-view  Zed  b.swift:1 -",
                                }));
  EXPECT_EQ(scan.report.root, "/p");
  EXPECT_EQ(scan.report.total, 6);
  EXPECT_EQ(scan.report.covered, 2);
  EXPECT_EQ(scan.report.uncovered, 4);
  EXPECT_FALSE(scan.report.heuristic);
  EXPECT_EQ(scan.index.files.size(), 5u);
}

TEST(SourceScan, AViewDeclaredInAScenarioFileCoversItselfAndAnEmptyProjectHasNoScreens) {
  Scan scan = TypedCensus::scan(
      "/p", std::vector<SourceFile>{{"S.swift", "struct Gallery: View {}\nlet x = AppKitTreeRunner.self"}},
      TargetTable());
  ASSERT_EQ(scan.report.screens.size(), 1u);
  EXPECT_TRUE(scan.report.screens[0].covered);
  Report empty = TypedCensus::scan("/p", std::vector<SourceFile>(), TargetTable()).report;
  EXPECT_TRUE(empty.screens.empty());
  EXPECT_EQ(empty.total + empty.covered + empty.uncovered, 0);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::discover::TypedCensus
