#include "discover/emission/subject_emission.hpp"

#include <gtest/gtest.h>

#include "discover/scan/source_scan.hpp"
#include "discover/emission/emission_error.hpp"

namespace quorbelui::discover::TypedSubjectEmitter {
namespace {
namespace QUORBELUI_TEST_UNIT {

TypedCensus::Scan scanned(std::vector<SourceFile> sources, TargetTable targets = {}) {
  return TypedCensus::scan("/p", std::move(sources), std::move(targets));
}

std::string subjectNames(Summary const& summary) {
  std::string out;
  for (Subject const& subject : summary.subjects) out += (out.empty() ? "" : " ") + subject.name;
  return out;
}

std::string const kView = ": View { var body: some View { EmptyView() } }\n";

TEST(SubjectEmission, SortsSubjectsDropsClashesAndCountsWhatIsLeftOut) {
  TypedCensus::Scan scan = scanned(
      {{"Sources/App/B.swift", "struct Zeta" + kView + "struct Alpha" + kView + "struct Twin" + kView +
                                   "struct Grid<T>" + kView + "private struct Hidden" + kView},
       {"Sources/App/A.swift", "struct Twin" + kView + "struct Caf\xc3\xa9" + kView + "struct Deep<T>" + kView +
                                   "struct Row: View { let title: String\n var body: some View { Text(title) } }\n"},
       {"Sources/App/Covered.swift",
        "struct Seen" + kView + "func registerScenarios() { ScenarioRegistry.register(Seen()) }"},
       {"Sources/Tool/main.swift", "struct ToolView" + kView + "struct OtherTool" + kView}},
      {{"/p/Sources/Tool/main.swift", {"Tool", PackageLayout::Kind::executable, "/p/Sources/Tool"}}});
  Options options{{"App"}, {"App"}, "/p/out/Subjects.swift", "quorbelui-discover 1.0.0"};
  Emission emission = emit(scan.report, scan.index, options);
  Summary const& summary = emission.summary;
  EXPECT_EQ(subjectNames(summary), "Alpha Row Zeta");
  EXPECT_EQ(summary.argumentFree, 2);
  EXPECT_EQ(summary.placeholderFilled, 1);
  EXPECT_EQ(summary.fixtureFilled, 0);
  EXPECT_EQ(summary.skippedName, 1);
  EXPECT_EQ(summary.skippedAccess, 1);
  EXPECT_EQ(summary.skippedModule, 2);
  EXPECT_EQ(summary.skippedAmbiguous, 2);
  ASSERT_EQ(summary.unavailable.size(), 2u);
  EXPECT_EQ(summary.unavailable[0].name, "Deep");
  EXPECT_EQ(summary.unavailable[1].name, "Grid");
  EXPECT_EQ(summary.unavailable[1].blocker.parameter, "(generic parameter)");
  EXPECT_EQ(summary.path, "/p/out/Subjects.swift");
  EXPECT_TRUE(summary.addedImports.empty());
  EXPECT_TRUE(summary.addedTestableImports.empty());
  std::vector<std::string> const tail(summary.diagnostics.end() - 2, summary.diagnostics.end());
  EXPECT_EQ(tail, (std::vector<std::string>{
                      "2 view(s) in module Tool are not emitted: it is an executable target, which a runner cannot "
                      "import",
                      "Twin is declared more than once among the views to register; none of them is emitted"}));
  EXPECT_NE(emission.text.find("import QuorbelUIAppKit\n@testable import App\n\n@MainActor\n"), std::string::npos);
  EXPECT_NE(emission.text.find("    AppKitSubject(\"Alpha\") { NSHostingView(rootView: Alpha()) },\n"
                               "    AppKitSubject(\"Row\", placeholders: [\"title\"]) { NSHostingView(rootView: "
                               "Row(title: \"title\")) },\n"
                               "    AppKitSubject(\"Zeta\") { NSHostingView(rootView: Zeta()) },\n]\n"),
            std::string::npos)
      << emission.text;
  EXPECT_EQ(emit(scan.report, scan.index, options), emission);
}

TEST(SubjectEmission, AddsTheImportsItsSubjectsNeed) {
  TypedCensus::Scan scan = scanned({
      {"Sources/App/Views.swift",
       "import Model\npublic struct Home: View { public init(m: Thing, c: Gear) {}\n public var body: some View { "
       "EmptyView() } }\npublic struct Other: View { public init(i: Inner) {}\n public var body: some View { "
       "EmptyView() } }\n"},
      {"Sources/Model/Thing.swift", "public struct Thing { public init() {} }\npublic struct Inner { init() {} }\n"},
      {"Sources/Core/Gear.swift", "public struct Gear { public init() {} }\n"},
  });
  Emission emission =
      emit(scan.report, scan.index, Options{{"App", "Core"}, {"Core"}, std::nullopt, "quorbelui-discover 1.0.0"});
  EXPECT_EQ(subjectNames(emission.summary), "Home Other");
  EXPECT_TRUE(emission.summary.addedImports.empty());
  EXPECT_EQ(emission.summary.addedTestableImports, (std::vector<std::string>{"Model"}));
  EXPECT_NE(emission.text.find("import QuorbelUIAppKit\nimport App\n@testable import Core\n@testable import Model\n\n"),
            std::string::npos)
      << emission.text;
}

// The output path is absolute and the index's files are relative to the root:
// an internal type beside the generated file is visible and needs no import.
TEST(SubjectEmission, ATypeBesideTheOutputFileIsVisibleAndNeedsNoImport) {
  TypedCensus::Scan scan = scanned({
      {"Sources/App/Home.swift",
       "public struct Home: View { public init(m: Model) {}\n public var body: some View { EmptyView() } }\n"},
      {"Sources/App/Model.swift", "struct Model { init() {} }\n"},
  });
  struct Case {
    const char* output;
    const char* subjects;
  };
  const std::vector<Case> cases = {
      {"/p/Sources/App/Gen.swift", "Home"},
      {"/p/Sources/Other/Gen.swift", ""},
  };
  for (const Case& c : cases) {
    Emission emission = emit(scan.report, scan.index, Options{{"App"}, {}, c.output, "g"});
    EXPECT_EQ(subjectNames(emission.summary), c.subjects) << c.output;
    EXPECT_TRUE(emission.summary.addedImports.empty() && emission.summary.addedTestableImports.empty()) << c.output;
  }
  Emission blocked = emit(scan.report, scan.index, Options{{"App"}, {}, "/p/Sources/Other/Gen.swift", "g"});
  ASSERT_EQ(blocked.summary.unavailable.size(), 1u);
  EXPECT_EQ(blocked.summary.unavailable[0].name, "Home");
}

TEST(SubjectEmission, ChecksTheTestableImportsFirst) {
  TypedCensus::Scan scan = scanned({});
  try {
    emit(scan.report, scan.index, Options{{"Good", "Also-Bad"}, {"9Bad"}, std::nullopt, ""});
    ADD_FAILURE() << "accepted a bad module name";
  } catch (InvalidImport const& error) {
    EXPECT_EQ(error.value(), "9Bad");
  }
  Emission empty = emit(scan.report, scan.index, Options{{}, {}, std::nullopt, "g"});
  EXPECT_EQ(empty.summary, Summary{});
  EXPECT_NE(empty.text.find("import QuorbelUIAppKit\n\n@MainActor\nlet quorbelUIDiscoveredSubjects: [AppKitSubject] = "
                            "[\n]\n"),
            std::string::npos);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::discover::TypedSubjectEmitter
