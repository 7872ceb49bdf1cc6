#include "discover/synthesis/placeholder_synthesizer.hpp"

#include <gtest/gtest.h>

#include "discover/tests/synthesis/synthesis_project.hpp"

namespace quorbelui::discover {
namespace {
namespace QUORBELUI_TEST_UNIT {

using TypedCensus::Access;

// The expression of the sample a value of that type uses, or "-".
std::string sampleFor(SynthesisProject const& project, std::string const& type) {
  std::optional<FixtureMember> member = project.synthesizer().fixture(writtenType(type), 0);
  if (!member) return "-";
  auto use = project.synthesizer().useFixture(*member, type, "value");
  if (auto const* blocked = std::get_if<BlockedValue>(&use)) return describe(*blocked);
  auto const& used = std::get<PlaceholderSynthesizer::FixtureUse>(use);
  return used.text + (used.needs.empty() ? "" : " needs " + describe(used.needs));
}

TEST(PlaceholderSynthesizer, OrdersSamplesAndReportsTypesWithSeveral) {
  SynthesisProject project({
      {"B/QuorbelFixtures.swift",
       "extension QuorbelFixtures { static let sample: Point = Point(); static let busy: Model = Model() }"},
      {"A/QuorbelFixtures.swift",
       "enum QuorbelFixtures {\n static let sample: Point = Point()\n static let empty: Model = Model()\n"
       " static func make() -> Maker { Maker() }\n static let many: [Model] = []\n static let hint: String? = "
       "\"x\"\n}"},
      {"C/QuorbelFixtures.swift",
       "typealias Palette = Theme\nextension QuorbelFixtures { static let theme: Theme = Theme() }\n"
       "typealias A1 = A2\ntypealias A2 = A3\ntypealias A3 = A4\ntypealias A4 = Palette\n"
       "typealias B1 = A1\n"},
  });
  EXPECT_EQ(project.synthesizer().diagnostics(),
            (std::vector<std::string>{"2 fixtures for Model: QuorbelFixtures.busy, QuorbelFixtures.empty; using busy",
                                      "2 fixtures for Point: QuorbelFixtures.sample, QuorbelFixtures.sample; using "
                                      "sample"}));
  std::vector<FixtureMember> const& points = project.synthesizer().fixturesByType().at("Point");
  EXPECT_EQ(points.front().file, "A/QuorbelFixtures.swift");
  struct Case {
    std::string type;
    std::string expression;
  };
  for (Case const& c : std::vector<Case>{{"Model", "QuorbelFixtures.busy"},
                                         {"Maker", "QuorbelFixtures.make()"},
                                         {"[Model]", "QuorbelFixtures.many"},
                                         {"Model?", "-"},
                                         {"String?", "QuorbelFixtures.hint"},
                                         {"String", "-"},
                                         {"Palette", "QuorbelFixtures.theme"},
                                         {"A2", "QuorbelFixtures.theme"},
                                         {"A1", "-"},
                                         {"B1", "-"},
                                         {"Palette<Int>", "-"}})
    EXPECT_EQ(sampleFor(project, c.type), c.expression) << c.type;
}

TEST(PlaceholderSynthesizer, OneSampleGivesNoDiagnostic) {
  SynthesisProject project(
      SourceFiles{{"QuorbelFixtures.swift", "enum QuorbelFixtures { static let one: Model = Model() }"}});
  EXPECT_TRUE(project.synthesizer().diagnostics().empty());
}

TEST(PlaceholderSynthesizer, SampleThatCannotBeNamedFailsAsFixture) {
  SynthesisContext plainApp;
  plainApp.imports = {"App"};
  SynthesisProject project(SourceFiles{{"Sources/App/QuorbelFixtures.swift",
                                        "enum QuorbelFixtures { static let sample: Model = Model()\n"
                                        " private static let hidden: Other = Other() }"}},
                           plainApp);
  EXPECT_EQ(sampleFor(project, "Model"),
            "! fixture Model @value: the fixture for it cannot be used: `QuorbelFixtures.sample` is internal to App; "
            "import it with --testable-import (debug builds) or make it public");
  EXPECT_EQ(sampleFor(project, "Other"),
            "! fixture Other @value: the fixture for it cannot be used: `QuorbelFixtures.hidden` is private, so the "
            "runner cannot name it");
}

TEST(PlaceholderSynthesizer, VisibilityAndImportsFollowTheGeneratedFilesImports) {
  struct Case {
    std::vector<std::string> imports;
    std::vector<std::string> testable;
    std::optional<std::string> outputDirectory;
    Access access;
    std::optional<std::string> module;
    std::optional<std::string> file;
    std::string problem;  // "" when visible; "*" marks the module-kind flag
    std::string needs;
  };
  std::string const file = "/p/Sources/App/V.swift";
  std::string const inFolder = "/p/Sources/App";
  std::vector<Case> const cases{
      // No import options: the file belongs to the views' own target.
      {{}, {}, {}, Access::internal, "App", file, "", ""},
      {{}, {}, {}, Access::internal, std::nullopt, std::nullopt, "", ""},
      {{}, {}, {}, Access::internal, "Tool", file, "", ""},
      {{}, {}, {}, Access::private_, "App", file, "`V` is private, so the runner cannot name it", ""},
      {{}, {}, {}, Access::fileprivate, "App", file, "`V` is fileprivate, so the runner cannot name it", ""},
      // Same folder as the generated file.
      {{"Core"}, {}, inFolder, Access::internal, "App", file, "", ""},
      {{"Core"},
       {},
       inFolder,
       Access::fileprivate,
       "App",
       file,
       "`V` is fileprivate, so the runner cannot name it",
       ""},
      {{"Core"}, {}, "/p/Sources", Access::public_, "App", file, "", "App"},
      // No module.
      {{"Core"},
       {},
       {},
       Access::internal,
       std::nullopt,
       file,
       "`V` is internal; pass --testable-import <module> (debug builds) or make it public",
       ""},
      {{}, {"Core"}, {}, Access::internal, std::nullopt, file, "", ""},
      {{"Core"}, {}, {}, Access::public_, std::nullopt, file, "", ""},
      // A module that cannot be imported, at every level from internal up.
      {{"Core"},
       {},
       {},
       Access::internal,
       "Tool",
       file,
       "*`V` is in module Tool, an executable target, which a runner cannot import",
       "@Tool"},
      {{},
       {"Core"},
       {},
       Access::open,
       "Tool",
       std::nullopt,
       "*`V` is in module Tool, an executable target, which a runner cannot import",
       "Tool"},
      {{"Core"},
       {},
       {},
       Access::public_,
       "Checks",
       file,
       "*`V` is in module Checks, a test target, which a runner cannot import",
       "Checks"},
      // Internal declarations of library modules.
      {{"App"},
       {},
       {},
       Access::internal,
       "App",
       file,
       "`V` is internal to App; import it with --testable-import (debug builds) or make it public",
       ""},
      {{"Core"},
       {},
       {},
       Access::internal,
       "App",
       file,
       "`V` is internal to App; import it with --testable-import (debug builds) or make it public",
       "@App"},
      {{"App"}, {"App"}, {}, Access::internal, "App", file, "", ""},
      {{}, {"App"}, {}, Access::internal, "App", file, "", ""},
      {{}, {"Core"}, {}, Access::internal, "App", file, "", "@App"},
      {{"App"},
       {"Core"},
       {},
       Access::internal,
       "App",
       file,
       "`V` is internal to App; import it with --testable-import (debug builds) or make it public",
       ""},
      // Package and up.
      {{"Core"}, {}, {}, Access::package, "Kit", file, "", "Kit"},
      {{"Core"}, {}, {}, Access::public_, "Kit", file, "", "Kit"},
      {{"Core"}, {"Kit"}, {}, Access::public_, "Kit", file, "", ""},
  };
  TargetTable targets{{"/p/Sources/Tool/main.swift", {"Tool", PackageLayout::Kind::executable, "/p/Sources/Tool"}},
                      {"/p/Tests/Checks/T.swift", {"Checks", PackageLayout::Kind::test, "/p/Tests/Checks"}},
                      {"/p/Sources/App/V.swift", {"App", PackageLayout::Kind::library, "/p/Sources/App"}}};
  for (std::size_t i = 0; i < cases.size(); ++i) {
    Case const& c = cases[i];
    SynthesisContext context;
    context.imports = c.imports;
    context.testableImports = c.testable;
    context.outputDirectory = c.outputDirectory;
    SynthesisProject project(SourceFiles{}, context, targets);
    auto problem = project.synthesizer().visibilityProblem(c.access, c.module, "`V`", c.file);
    std::string got = problem ? (problem->moduleKind ? "*" : "") + problem->reason : "";
    EXPECT_EQ(got, c.problem) << "case " << i;
    EXPECT_EQ(describe(project.synthesizer().requiredImports(c.access, c.module, c.file)), c.needs) << "case " << i;
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::discover
