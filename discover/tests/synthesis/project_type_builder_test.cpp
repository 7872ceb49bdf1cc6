#include <gtest/gtest.h>

#include "discover/synthesis/placeholder_synthesizer.hpp"
#include "discover/tests/synthesis/synthesis_project.hpp"

namespace quorbelui::discover {
namespace {
namespace QUORBELUI_TEST_UNIT {

struct ProjectCase {
  std::string source;
  std::string type;
  std::string expected;
};

void expectProjectValues(std::vector<ProjectCase> const& cases) {
  for (ProjectCase const& c : cases) {
    SynthesisProject project(SourceFiles{{"Sources/App/Types.swift", c.source}});
    EXPECT_EQ(describe(project.synthesizer().build(writtenType(c.type), "value", "value", 1, {})), c.expected)
        << c.source;
  }
}

TEST(ProjectTypeBuilder, BuildsStructsEnumsAndClassesThroughTheirInitializers) {
  expectProjectValues({
      {"struct Settings { var theme: Theme; var count: Int }\nenum Theme { case light, dark }", "Settings",
       "Settings(theme: Theme.light, count: 1) [placeholder]"},
      {"enum Size { case size(width: Int)\n case titled(String) }", "Size", "Size.size(width: 1) [placeholder]"},
      {"enum Size { case titled(String)\n case size(width: Int) }", "Size", "Size.titled(\"value0\") [placeholder]"},
      {"enum Pick { case a(Foo)\n case b(Int, label: Bool) }", "Pick", "Pick.b(1, label: false) [placeholder]"},
      {"enum Pick { case a(Foo)\n case b(Bar) }", "Pick",
       "! plain Foo @value.a: `Foo` is not declared in the scanned tree and has no built-in placeholder; add a "
       "`QuorbelFixtures` sample for it"},
      {"enum Filled { case later(x: Int = 1)\n case many(Foo) }", "Filled", "Filled.later() [placeholder]"},
      {"enum Empty {}", "Empty", "! plain Empty @value: `Empty` has no cases"},
      {"struct Node { let child: Node }", "Node",
       "! cycle Node @value.child: `Node` needs itself to be built (a cycle through its parameters)"},
      {"struct Node { let child: Node? }", "Node", "Node(child: nil) [placeholder]"},
      {"struct Node { var child: Node? }", "Node", "Node() [placeholder]"},
      {"struct Box { init(size: Int = 2, name: String) {} }", "Box", "Box(name: \"name\") [placeholder]"},
      {"final class Store: ObservableObject { init(name: String) {} }", "Store", "Store(name: \"name\") [placeholder]"},
      {"class Window: NSWindow {}", "Window",
       "! plain Window @value: `Window` inherits `NSWindow`, whose initializers are not in the scanned tree"},
      {"class Thing: Base { init() {} }", "Thing", "Thing() [placeholder]"},
      {"class Obj: NSObject { override init() {} }", "Obj", "Obj() [placeholder]"},
      {"class Nav: UIkit { init() {} }", "Nav", "Nav() [placeholder]"},
      {"@Model final class Item { var name = \"\" }", "Item",
       "! plain Item @value: `Item` is a SwiftData @Model; it needs a ModelContext"},
      {"actor Worker {}", "Worker",
       "! plain Worker @value: `Worker` is an actor; its initializer is not callable synchronously from a view "
       "builder"},
      {"protocol Source {}", "Source", "! plain Source @value: `Source` is a protocol; the concrete type is unknown"},
      {"struct Locked {\n\n\n\n\n\n\n\n\n\n\n private init() {} }", "Locked",
       "! plain Locked @value: no usable initializer for `Locked`: the initializer at line 12 is private"},
      {"struct Pair { init(a: Foo) {}\n init(b: Int) {} }", "Pair", "Pair(b: 1) [placeholder]"},
      {"struct Wrapper<T> { let value: T }", "Wrapper",
       "! plain Wrapper @value: `Wrapper` is generic; a concrete argument cannot be inferred"},
      {"struct Plain {}", "Plain<Int>",
       "! plain Plain<Int> @value: `Plain` is generic; a concrete argument cannot be inferred"},
      {"struct Outer<T> { struct Inner {} }", "Outer.Inner",
       "! plain Outer.Inner @value: `Outer.Inner` is generic; a concrete argument cannot be inferred"},
      {"struct Outer { struct Inner { var n: Int } }", "Outer.Inner", "Outer.Inner(n: 1) [placeholder]"},
  });
}

TEST(ProjectTypeBuilder, RefusesAmbiguousNamesAndDeepNesting) {
  SynthesisProject twice(
      SourceFiles{{"Sources/App/A.swift", "struct Twin {}"}, {"Sources/App/B.swift", "struct Twin {}"}});
  EXPECT_EQ(describe(twice.synthesizer().build(writtenType("Twin"), "", "twin", 1, {})),
            "! plain Twin @twin: `Twin` is declared 2 times in the scanned tree, so the name is ambiguous");

  SynthesisProject chain(SourceFiles{
      {"Sources/App/Chain.swift",
       "struct L1 { let next: L2 }\nstruct L2 { let next: L3 }\nstruct L3 { let next: L4 }\nstruct L4 { let next: L5 "
       "}\nstruct L5 { let next: L6 }\nstruct L6 { let next: L7 }\nstruct L7 { let next: L8 }\nstruct L8 {}\n"
       "struct Short { let next: L4 }"}});
  // Below a view parameter (depth 1), the seventh type sits at depth 7.
  EXPECT_EQ(describe(chain.synthesizer().build(writtenType("L1"), "", "p", 1, {"App/View"})),
            "! plain L7 @p.next.next.next.next.next.next: nesting deeper than 6 levels at `L7`");
  EXPECT_EQ(describe(chain.synthesizer().build(writtenType("Short"), "", "p", 1, {})),
            "Short(next: L4(next: L5(next: L6(next: L7(next: L8()))))) [placeholder]");
}

TEST(ProjectTypeBuilder, ASampleThatCannotBeUsedStopsTheCandidateSearch) {
  SynthesisContext plainApp;
  plainApp.imports = {"App"};
  SynthesisProject project(
      SourceFiles{{"Sources/App/QuorbelFixtures.swift", "public enum QuorbelFixtures { static let key: Key = Key() }"},
                  {"Sources/App/Types.swift",
                   "public struct Door { public init(key: Key) {}\n public init(code: Int) {} }\npublic struct Key { "
                   "public init() {} }\npublic struct Gate { public init(key: Key?) {} }"}},
      plainApp);
  std::string const reason =
      "the fixture for it cannot be used: `QuorbelFixtures.key` is internal to App; import it with --testable-import "
      "(debug builds) or make it public";
  EXPECT_EQ(describe(project.synthesizer().build(writtenType("Door"), "", "door", 1, {})),
            "! fixture Key @door.key: " + reason);
  EXPECT_EQ(describe(project.synthesizer().build(writtenType("Gate"), "", "gate", 1, {})),
            "! fixture Key @gate.key: " + reason);
}

TEST(ProjectTypeBuilder, CallsReportTheirParametersAndImports) {
  SynthesisContext runner;
  runner.testableImports = {"Core"};
  SynthesisProject project(
      SourceFiles{{"Sources/App/QuorbelFixtures.swift", "enum QuorbelFixtures { static let user: User = User() }"},
                  {"Sources/App/Types.swift",
                   "public struct Card { init(user: User, title: String, flag: Binding<User>, size: Int = 1) {} }\n"
                   "struct User {}\n"},
                  {"Sources/Kit/Kit.swift", "public enum Mode { case on }\npublic struct Tag { public init() {} }"}},
      runner);
  TypeDecl const& card = project.type("Card");
  std::vector<InitCandidate> candidates = initCandidates(card, project.index());
  ASSERT_FALSE(candidates.empty());
  auto call = project.synthesizer().buildCall(card, candidates.front().params, candidates.front().access, {}, 0, "");
  ASSERT_TRUE(succeeded(call)) << describe(std::get<BlockedValue>(call));
  BuiltParts const& parts = std::get<BuiltParts>(call);
  EXPECT_EQ(parts.text, "Card(user: QuorbelFixtures.user, title: \"title\", flag: .constant(QuorbelFixtures.user))");
  EXPECT_EQ(parts.placeholderParameters, (std::vector<std::string>{"title", "flag"}));
  EXPECT_EQ(parts.fixtureParameters, (std::vector<std::string>{"user", "flag"}));
  EXPECT_TRUE(parts.placeholder);
  EXPECT_TRUE(parts.fixture);
  EXPECT_EQ(describe(parts.needs), "@App");

  EXPECT_EQ(describe(project.synthesizer().build(writtenType("Mode"), "", "m", 1, {})),
            "Mode.on [placeholder] needs Kit");
  EXPECT_EQ(describe(project.synthesizer().build(writtenType("Tag"), "", "t", 1, {})), "Tag() [placeholder] needs Kit");
  EXPECT_EQ(project.synthesizer().typeKey(card), "App/Card");
}

TEST(ProjectTypeBuilder, UsableCandidatesKeepTheFirstReasonAndPreferFewerArguments) {
  SynthesisContext plainApp;
  plainApp.imports = {"App"};
  SynthesisProject project(
      SourceFiles{
          {"Sources/App/Types.swift",
           "public struct Mixed {\n init(hidden: Int) {}\n public init(a: Int, b: Int) {}\n public init(c: Int) "
           "{}\n}\npublic struct None {\n fileprivate init() {}\n}\nenum Bare { case a }"}},
      plainApp);
  auto mixed = project.synthesizer().usableCandidates(initCandidates(project.type("Mixed"), project.index()),
                                                      project.type("Mixed"));
  ASSERT_EQ(mixed.candidates.size(), 2u);
  EXPECT_EQ(mixed.candidates.front().params.front().name, "c");
  EXPECT_EQ(mixed.reason,
            "the initializer of `Mixed` is internal to App; import it with --testable-import (debug builds) or make it "
            "public");
  auto none = project.synthesizer().usableCandidates(initCandidates(project.type("None"), project.index()),
                                                     project.type("None"));
  EXPECT_TRUE(none.candidates.empty());
  EXPECT_EQ(none.reason, "the initializer at line 7 is fileprivate");
  EXPECT_EQ(project.synthesizer().usableCandidates({}, project.type("Bare")).reason, "no initializer was found");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::discover
