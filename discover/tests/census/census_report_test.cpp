#include "discover/census/census_report.hpp"

#include <gtest/gtest.h>

#include "discover/census/census_text.hpp"
#include "platform/foundation/json_error.hpp"

namespace quorbelui::discover::TypedCensus {
namespace {
namespace QUORBELUI_TEST_UNIT {

Screen screen(std::string name, bool covered, bool needsArguments = false, std::optional<std::string> module = "App") {
  return {std::move(name), Kind::swiftUIView, "Sources/App/Home.swift", 12,
          needsArguments,  covered,           Access::public_,          std::move(module)};
}

Report fiveScreens() {
  Report report;
  report.root = "/work/shop";
  report.screens = {screen("A", true), screen("B", false, true), screen("C", true), screen("D", false, false, {}),
                    screen("E", true)};
  report.total = 5;
  report.covered = 3;
  report.uncovered = 2;
  report.diagnostics = {"first", "second"};
  return report;
}

TEST(CensusReport, WritesSortedKeysAndReadsItBack) {
  Report report = fiveScreens();
  report.screens[3].kind = Kind::appKitViewController;
  report.screens[3].access = Access::fileprivate;
  std::string json = foundation::jsonDocument(report);
  EXPECT_EQ(json.substr(0, json.find("\"screens\"")),
            R"({"covered":3,"diagnostics":["first","second"],"heuristic":false,"root":"/work/shop",)");
  EXPECT_NE(json.find(R"({"access":"public","covered":false,"file":"Sources/App/Home.swift","kind":"swiftui-view",)"
                      R"("line":12,"module":"App","name":"B","needsArguments":true})"),
            std::string::npos);
  // A screen without a module has no "module" key.
  EXPECT_NE(json.find(R"("kind":"appkit-view-controller","line":12,"name":"D")"), std::string::npos);
  EXPECT_TRUE(json.ends_with("\"total\":5,\"uncovered\":2}\n"));
  EXPECT_EQ(reportFromJson(json), report);
  EXPECT_EQ(reportFromJson(foundation::jsonDocument(report, foundation::JsonStyle::pretty)), report);

  Report empty;
  EXPECT_EQ(foundation::jsonDocument(empty),
            R"({"covered":0,"diagnostics":[],"heuristic":false,"root":"","screens":[],"total":0,"uncovered":0})"
            "\n");
}

TEST(CensusReport, ReadingRefusesMissingKeysAndUnknownNamesButIgnoresExtraKeys) {
  std::string const good =
      R"({"zz":1,"covered":0,"diagnostics":[],"heuristic":true,"root":"r","total":1,"uncovered":1,"screens":[)"
      R"({"name":"V","kind":"appkit-view","file":"f","line":3,"needsArguments":false,"covered":false,"access":"open","x":[]}]})";
  Report read = reportFromJson(good);
  ASSERT_EQ(read.screens.size(), 1u);
  EXPECT_EQ(read.screens[0].module, std::nullopt);
  EXPECT_EQ(read.screens[0].access, Access::open);
  EXPECT_TRUE(read.heuristic);

  auto replaced = [&](std::string_view from, std::string_view to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  for (std::string bad :
       {replaced(R"("appkit-view")", R"("AppKit-View")"), replaced(R"("open")", R"("Open")"),
        replaced(R"("line":3,)", ""), replaced(R"("root":"r",)", ""), replaced(R"("line":3)", R"("line":"3")")}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(reportFromJson(bad), foundation::JsonError);
  }
}

TEST(CensusReport, UncoveredOnlyKeepsTheWholeCensusCounts) {
  Report all = fiveScreens();
  Report uncovered = all.uncoveredOnly();
  ASSERT_EQ(uncovered.screens.size(), 2u);
  EXPECT_EQ(uncovered.screens[0].name, "B");
  EXPECT_EQ(uncovered.screens[1].name, "D");
  EXPECT_EQ(uncovered.total, 5);
  EXPECT_EQ(uncovered.covered, 3);
  EXPECT_EQ(uncovered.uncovered, 2);
  EXPECT_EQ(uncovered.diagnostics, all.diagnostics);
  EXPECT_EQ(censusText(uncovered),
            "UNCOVERED swiftui-view  B  Sources/App/Home.swift:12  (needs data)\n"
            "UNCOVERED swiftui-view  D  Sources/App/Home.swift:12\n"
            "3 of 5 views covered (typed scan; every view, helpers included, not only top-level screens)\n");
}

TEST(CensusReport, TextLinesAlignTheKindAfterEitherMarker) {
  Screen covered = screen("Outer.Row", true);
  covered.kind = Kind::appKitView;
  EXPECT_EQ(censusLine(covered), "covered   appkit-view  Outer.Row  Sources/App/Home.swift:12");
  EXPECT_EQ(censusLine(screen("X", false)).find("swiftui-view"), 10u);
  EXPECT_EQ(censusText(Report{}),
            "0 of 0 views covered (typed scan; every view, helpers included, not only top-level screens)\n");
}

TEST(CensusReport, AccessLevelsAndKindsComeFromExactNamesInOrder) {
  EXPECT_LT(Access::internal, Access::package);
  EXPECT_LT(Access::package, Access::public_);
  EXPECT_LT(Access::private_, Access::fileprivate);
  EXPECT_EQ(accessNamed("package"), Access::package);
  EXPECT_EQ(accessName(Access::private_), "private");
  EXPECT_EQ(accessNamed("Public"), std::nullopt);
  EXPECT_EQ(kindNamed("SwiftUI-view"), std::nullopt);
  EXPECT_EQ(kindNamed("appkit-view-controller"), Kind::appKitViewController);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::discover::TypedCensus
