#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "front_ends/discover/screen_census.hpp"
#include "platform/foundation/file_io.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::cli::testing {
namespace {
namespace QUORBELUI_TEST_UNIT {

using namespace ScreenCensus;
using ::testing::ElementsAre;

// Name, kind and coverage of every screen, as "Name:kind:covered".
std::vector<std::string> listed(const Report& report) {
  std::vector<std::string> rows;
  for (const Screen& s : report.screens)
    rows.push_back(s.name + ":" + std::string(rawValue(s.kind)) + (s.covered ? ":covered" : ""));
  return rows;
}

Screen only(const std::string& source) {
  Report report = census("r", {{"Sources/App/V.swift", source}});
  EXPECT_EQ(report.screens.size(), 1u) << source;
  return report.screens.empty() ? Screen{} : report.screens[0];
}

TEST(ScreenCensusTest, MaskingBlanksCommentsAndLiteralsAndKeepsEveryLine) {
  struct Row {
    std::string text;
    std::string masked;
  };
  const std::vector<Row> rows{
      {"a // b\nc", "a     \nc"},      {"a /* b /* c */ d */ e", "a                   e"},
      {"/* x\ny */z", "    \n    z"},  {"x \"s\\\"t\" y", "x        y"},
      {"\"open\nnext", "     \nnext"}, {"\"\"\"\nin \"\" side\n\"\"\" out", "   \n          \n    out"},
      {"\"a\\\nb\" c", "   \nb   "},   {"\"\"\"\na\\\nb\n\"\"\"", "   \n  \n \n   "},
      {"a\r\nb\rc", "a\nb\rc"},        {"\"unterminated\\", "              "},
  };
  for (const Row& row : rows) EXPECT_EQ(masked(row.text), row.masked) << row.text;
}

TEST(ScreenCensusTest, DeclarationsAndTheirClauses) {
  struct Row {
    std::string source;
    std::vector<std::string> screens;
  };
  const std::vector<Row> rows{
      {"struct A: View, Identifiable { var body: some View { x } }", {"A:swiftui-view"}},
      {"struct A: Identifiable { }", {}},
      {"struct A { }", {}},
      {"struct A: SwiftUI.View { }", {"A:swiftui-view"}},
      {"struct A<T>: View where T: Hashable { }", {"A:swiftui-view"}},
      {"final class P: NSView, NSTableViewDelegate { }\nclass Q: P { }\nclass R: NSTableView { }",
       {"P:appkit-view", "Q:appkit-view"}},
      {"class C: NSViewController { }\nclass D: C { }\nclass E: NSObject, NSView { }",
       {"C:appkit-view-controller", "D:appkit-view-controller"}},
      {"// struct A: View {\n\"struct B: View {\"", {}},
  };
  for (const Row& row : rows) EXPECT_EQ(listed(census("r", {{"F.swift", row.source}})), row.screens) << row.source;

  const std::vector<Declaration> generic =
      declarations(masked("\n\nstruct A<T>: View where T: Hashable { }"), "F.swift");
  ASSERT_EQ(generic.size(), 1u);
  EXPECT_EQ(generic[0].inherited, std::vector<std::string>{"View"});
  EXPECT_TRUE(generic[0].needsArguments);
  EXPECT_EQ(generic[0].line, 3);
}

TEST(ScreenCensusTest, TheBodyRuleDecidesWhetherAViewNeedsData) {
  struct Row {
    std::string body;
    bool needs;
  };
  const std::vector<Row> rows{
      {"var count = 0\nvar body: some View { Text(\"\") }", false},
      {"let title: String", true},
      {"var title: String?", false},
      {"let title: String?", true},
      {"@Binding var on: Bool", true},
      {"@ObservedObject var model: Model", true},
      {"@Environment(\\.dismiss) var dismiss: DismissAction", false},
      {"@State private var on: Bool", true},
      {"static let shared: Model", false},
      {"init(title: String) { }", true},
      {"init(title: String) { }\ninit() { }", false},
      {"init() { }\nlet title: String", true},
      {"var a = 1; let b: Int", true},
      {"var body: some View {\n let inner: Int\n}", false},
  };
  for (const Row& row : rows) EXPECT_EQ(bodyNeedsArguments(masked(row.body)), row.needs) << row.body;
  EXPECT_TRUE(only("struct A: View {\n let x: Int\n").needsArguments);
}

TEST(ScreenCensusTest, CoverageIsAWholeNameMentionedInCodeOfARegisteringFile) {
  const Report report = census("r", {{"A.swift",
                                      "struct Home: View { }\nstruct HomeView: View { }\nstruct Listed: View { }\n"
                                      "struct Quoted: View { }\nstruct Own: View { }"},
                                     {"R.swift",
                                      "let r = ScenarioRegistry([HomeView()]) // Quoted\nlet s = \"Quoted\"\n"
                                      "struct Own: View { }\nlet list = [Listed.self]"}});
  EXPECT_THAT(listed(report),
              ElementsAre("Home:swiftui-view", "HomeView:swiftui-view:covered", "Listed:swiftui-view:covered",
                          "Quoted:swiftui-view", "Own:swiftui-view", "Own:swiftui-view"));
  EXPECT_EQ(report.total, 6);
  EXPECT_EQ(report.covered, 2);
  EXPECT_EQ(report.uncovered, 4);
  const Report uncovered = report.uncoveredOnly();
  EXPECT_EQ(uncovered.screens.size(), 4u);
  EXPECT_EQ(uncovered.total, 6);
  EXPECT_EQ(uncovered.covered, 2);

  // Without a registration marker nothing covers.
  EXPECT_THAT(listed(census("r", {{"A.swift", "struct V: View { }\nlet v = V()"}})), ElementsAre("V:swiftui-view"));
}

TEST(ScreenCensusTest, AccessAndModule) {
  struct Row {
    std::string source;
    Access access;
  };
  const std::vector<Row> rows{
      {"public struct A: View { }", Access::public_},
      {"public\nstruct A: View { }", Access::internal},
      {"@MainActor public final class A: NSView { }", Access::public_},
      {"fileprivate struct A: View { }", Access::fileprivate},
      {"\tprivate struct A: View { }", Access::private_},
  };
  for (const Row& row : rows) EXPECT_EQ(only(row.source).access, row.access) << row.source;

  EXPECT_EQ(moduleOf("Sources/App/Views/HomeView.swift"), "App");
  EXPECT_EQ(moduleOf("Sources/HomeView.swift"), std::nullopt);
  EXPECT_EQ(moduleOf("App/HomeView.swift"), std::nullopt);
  EXPECT_EQ(moduleOf("Sources/Old/Sources/New/A.swift"), "New");
}

TEST(ScreenCensusTest, ReportsReadBackAndRefuseUnknownValues) {
  const Report report =
      census("root", {{"Sources/App/A.swift", "public struct A: View { }"}, {"B.swift", "class B: NSView { }"}});
  const std::string json = foundation::jsonDocument(report);
  EXPECT_EQ(reportFromJson(json), report);
  EXPECT_EQ(json.find("\"module\"", json.find("B.swift")), std::string::npos);
  std::string badKind = json;
  badKind.replace(badKind.find("appkit-view"), 11, "appkit-wide");
  EXPECT_THROW(reportFromJson(badKind), foundation::JsonError);
  EXPECT_THROW(reportFromJson("{\"root\":\"r\"}"), foundation::JsonError);
}

TEST(ScreenCensusTest, AScanReadsOnlyTheSwiftFilesItMay) {
  quorbelui::testing::TemporaryFolder root{"census-scan"};
  const auto put = [&](const std::string& name, const std::string& text) {
    std::filesystem::create_directories((root / name).parent_path());
    foundation::writeFileAtomically(root / name, text);
  };
  put("Sources/App/A.swift", "struct A: View { }");
  put("Sources/App/.Hidden.swift", "struct Hidden: View { }");
  put(".build/B.swift", "struct B: View { }");
  put("Pods/C.swift", "struct C: View { }");
  put("Sources/App/notes.txt", "struct D: View { }");
  put("Sources/App/Latin1.swift", "struct E: View { } // \xe9");
  put("Sources/App/Gen.swift", "struct Gen: View { }");
  put("Big/Big.swift", "struct Big: View { }\n" + std::string(kMaxSourceBytes, ' '));
  quorbelui::testing::TemporaryFolder outside{"census-outside"};
  foundation::writeFileAtomically(outside / "Linked.swift", "struct Linked: View { }");
  std::filesystem::create_directory_symlink(outside.path(), root / "LinkedFolder");

  const Report report = scan(root.path(), root / "Sources/App/Gen.swift");
  EXPECT_THAT(listed(report), ElementsAre("A:swiftui-view"));
  EXPECT_EQ(report.root, root.path().string());
  EXPECT_EQ(report.screens[0].file, "Sources/App/A.swift");
  EXPECT_THAT(listed(scan(root / "Sources", std::nullopt)), ElementsAre("A:swiftui-view", "Gen:swiftui-view"));
  EXPECT_EQ(scan(root / "Sources", std::nullopt).screens[0].module, std::nullopt);
  EXPECT_THROW(scan(root / "missing", std::nullopt), foundation::FileError);
  // The root is reported without a separator at its end, however it was given.
  EXPECT_EQ(scan(root.path().string() + "/", std::nullopt).root, root.path().string());
}

TEST(ScreenCensusTest, AFolderThatCannotBeListedIsLeftOutAndTheWalkGoesOn) {
  quorbelui::testing::TemporaryFolder root{"census-unlisted"};
  std::vector<std::string> expected;
  for (char group = 'A'; group <= 'K'; ++group) {
    const std::string name(1, group);
    std::filesystem::create_directories(root / name / "Inner");
    foundation::writeFileAtomically(root / name / "Inner" / (name + ".swift"), "struct " + name + "View: View { }");
    if (group != 'F') expected.push_back(name + "View:swiftui-view");
  }
  // As for a folder this user may not enter: listing it fails.
  const auto refusingF = [&](const std::filesystem::path& folder) {
    return folder == root / "F" ? std::nullopt : listFolder(folder);
  };
  EXPECT_THAT(listed(scan(root.path(), std::nullopt, refusingF)), ::testing::ElementsAreArray(expected));
  EXPECT_THROW(
      scan(root.path(), std::nullopt,
           [](const std::filesystem::path&) { return std::optional<std::vector<std::filesystem::directory_entry>>(); }),
      foundation::FileError);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli::testing
