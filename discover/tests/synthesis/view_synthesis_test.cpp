#include <gtest/gtest.h>

#include <random>
#include <unordered_set>

#include "discover/synthesis/placeholder_synthesizer.hpp"
#include "discover/tests/synthesis/synthesis_project.hpp"

namespace quorbelui::discover {
namespace {
namespace QUORBELUI_TEST_UNIT {

std::string joined(std::vector<std::string> const& items) {
  std::string out;
  for (std::string const& item : items) out += (out.empty() ? "" : ",") + item;
  return out;
}

// "expression | placeholders | fixtures | needs" or "! type | parameter | path | reason".
std::string describe(std::variant<BuiltView, Blocker> const& outcome) {
  if (auto const* blocker = std::get_if<Blocker>(&outcome))
    return "! " + blocker->type + " | " + blocker->parameter + " | " + blocker->path + " | " + blocker->reason;
  BuiltView const& view = std::get<BuiltView>(outcome);
  return view.expression + " | " + joined(view.placeholders) + " | " + joined(view.fixtureParameters) + " | " +
         discover::describe(view.needs);
}

struct ViewCase {
  std::string source;
  std::string view;
  std::string expected;
};

void expectViews(std::vector<ViewCase> const& cases) {
  for (ViewCase const& c : cases) {
    SynthesisProject project(SourceFiles{{"Sources/App/QuorbelFixtures.swift",
                                          "enum QuorbelFixtures {\n static let badge: Badge = Badge(n: 1)\n"
                                          " static let store: Store = Store()\n}"},
                                         {"Sources/App/Views.swift", c.source}});
    EXPECT_EQ(describe(project.synthesizer().synthesizeView(project.type(c.view))), c.expected) << c.source;
  }
}

TEST(ViewSynthesis, BuildsViewsFromSamplesAndInitializers) {
  expectViews({
      {"struct Badge: View { @EnvironmentObject var account: Account\n var body: some View { Text(\"\") } }", "Badge",
       "QuorbelFixtures.badge |  | (whole view) | "},
      {"struct Row: View { let title: String\n var body: some View { Text(title) } }", "Row",
       "Row(title: \"title\") | title |  | "},
      {"struct Plain: View { var body: some View { EmptyView() } }", "Plain", "Plain() |  |  | "},
      {"struct Defaults: View { var count = 1\n var body: some View { EmptyView() } }", "Defaults",
       "Defaults() |  |  | "},
      {"struct Grid<Item>: View { let items: [Item]\n var body: some View { EmptyView() } }", "Grid",
       "! Grid<Item> | items | items | generic view: nothing infers Item, so it cannot be built without a concrete "
       "type"},
      {"struct Pair<A, B>: View { let count: Int\n var body: some View { EmptyView() } }", "Pair",
       "! Pair<A, B> | (generic parameter) |  | generic view: nothing infers A, B, so it cannot be built without a "
       "concrete type"},
      {"struct List<T> { struct Cell: View { let title: String\n var body: some View { EmptyView() } } }", "List.Cell",
       "! List.Cell<T> | (generic parameter) |  | generic view: nothing infers T, so it cannot be built without a "
       "concrete type"},
      {"struct Locked: View {\n let n: Int\n\n\n\n\n fileprivate init() { n = 1 }\n var body: some View { "
       "EmptyView() } }",
       "Locked", "! Locked | (init) |  | no usable initializer: the initializer at line 7 is fileprivate"},
      {"enum Screen: View { case a\n var body: some View { EmptyView() } }", "Screen",
       "! Screen | (init) |  | no usable initializer: no initializer was found"},
      {"struct Two: View { init(config: Config) {}\n init(count: Int, flag: Bool) {}\n var body: some View { "
       "EmptyView() } }\nstruct Config { let theme: Theme }",
       "Two", "Two(count: 1, flag: false) | count,flag |  | "},
      {"struct Stuck: View { init(config: Config) {}\n init(other: Foo, more: Int) {}\n var body: some View { "
       "EmptyView() } }\nstruct Config { let theme: Theme }",
       "Stuck",
       "! Theme | config | config.theme | `Theme` is not declared in the scanned tree and has no built-in placeholder; "
       "add a `QuorbelFixtures` sample for it"},
      {"struct Shelf: View { let badge: Badge\n var body: some View { EmptyView() } }\nstruct Badge { let n: Int }",
       "Shelf", "Shelf(badge: QuorbelFixtures.badge) |  | badge | "},
  });
}

TEST(ViewSynthesis, InjectsTheEnvironmentValuesItAndItsChildrenRead) {
  std::string const types =
      "final class Store: ObservableObject { init() {} }\nfinal class Account: ObservableObject { init(id: Foo) {} "
      "}\n@Observable final class Library { init() {} }\n";
  expectViews({
      {types + "struct Home: View { @EnvironmentObject var store: Store\n @Environment(\\.dismiss) var dismiss\n"
               " @Environment(Library.self) var library\n var body: some View { EmptyView() } }",
       "Home",
       "Home().environmentObject(QuorbelFixtures.store).environment(Library()) | environment(Library) | "
       "environmentObject(Store) | "},
      {types + "struct Parent: View { var body: some View { ChildView() } }\n"
               "struct ChildView: View { @EnvironmentObject var account: Account\n var body: some View { "
               "EmptyView() } }",
       "Parent",
       "! Foo | account | account.id | needs @EnvironmentObject `account` (Account) (read by `ChildView`) injected, "
       "and `Foo` is not declared in the scanned tree and has no built-in placeholder; add a `QuorbelFixtures` sample "
       "for it"},
      {types + "struct Both: View { @EnvironmentObject var first: Store\n var body: some View { Inner() } }\n"
               "struct Inner: View { @EnvironmentObject var second: Store\n var body: some View { Both() } }",
       "Both", "Both().environmentObject(QuorbelFixtures.store) |  | environmentObject(Store) | "},
      {types + "struct Loose: View { @EnvironmentObject var thing\n var body: some View { EmptyView() } }", "Loose",
       "! ? | thing | thing | the type of @EnvironmentObject `thing` is not written"},
      {types + "struct Own: View { @EnvironmentObject var account: Account\n var body: some View { EmptyView() } }",
       "Own",
       "! Foo | account | account.id | needs @EnvironmentObject `account` (Account) injected, and `Foo` is not "
       "declared in the scanned tree and has no built-in placeholder; add a `QuorbelFixtures` sample for it"},
      {types + "struct Framed: View { var body: some View { EmptyView().modifier(Frame()) } }\n"
               "struct Frame: ViewModifier { @Environment(Library.self) var library\n"
               " func body(content: Content) -> some View { content } }",
       "Framed", "Framed().environment(Library()) | environment(Library) |  | "},
  });
}

// The environment walk as its rules state it, resolving every name on every visit.
std::vector<EnvironmentRequirement> referenceRequirements(PlaceholderSynthesizer const& synthesizer,
                                                          TypeDecl const& view) {
  ProjectIndex const& index = synthesizer.index();
  std::vector<TypeDecl const*> work{&view};
  std::unordered_set<std::string> visited, keys;
  std::vector<EnvironmentRequirement> result;
  for (std::size_t i = 0; i < work.size(); ++i) {
    if (visited.size() >= 600) break;
    TypeDecl const& entry = *work[i];
    if (!visited.insert(synthesizer.typeKey(entry)).second) continue;
    for (StoredProperty const& property : entry.stored) {
      if (property.wrapper == "EnvironmentObject") {
        if (keys.insert("environmentObject" + (property.type ? property.type->rendered() : "?" + property.name)).second)
          result.push_back({"environmentObject", "EnvironmentObject", property.type, property.name, entry.qualified});
      } else if (property.wrapper == "Environment" && property.environmentType) {
        if (keys.insert("environment" + property.environmentType->rendered()).second)
          result.push_back({"environment", "Environment", property.environmentType, property.name, entry.qualified});
      }
    }
    std::vector<std::string> names(entry.referenced.begin(), entry.referenced.end());
    std::sort(names.begin(), names.end());
    for (std::string const& name : names)
      for (TypeDecl const* found : index.resolve({name})) {
        bool modifier =
            std::find(found->inherited.begin(), found->inherited.end(), "ViewModifier") != found->inherited.end();
        if ((found->kind == DeclKind::struct_ || found->kind == DeclKind::enum_) &&
            (index.viewKind(*found) == TypedCensus::Kind::swiftUIView || modifier))
          work.push_back(found);
      }
  }
  return result;
}

TEST(ViewSynthesis, EnvironmentWalkMatchesItsPlainRulesOnGeneratedProjects) {
  std::mt19937 random(7);
  for (int round = 0; round < 6; ++round) {
    int const count = 20 + round * 30;
    std::string source;
    for (int i = 0; i < count; ++i) {
      bool modifier = random() % 7 == 0;
      source += "struct V" + std::to_string(i) + (modifier ? ": ViewModifier {\n" : ": View {\n");
      if (random() % 3 == 0)
        source += " @EnvironmentObject var o" + std::to_string(i) + ": O" + std::to_string(random() % 5) + "\n";
      if (random() % 4 == 0) source += " @Environment(E" + std::to_string(random() % 3) + ".self) var e\n";
      if (random() % 9 == 0) source += " @EnvironmentObject var loose\n";
      source += modifier ? " func body(content: Content) -> some View {" : " var body: some View {";
      for (int k = 0; k < 3; ++k) source += " V" + std::to_string(random() % count) + "()";
      source += " }\n}\n";
    }
    SynthesisProject project(
        SourceFiles{{"Sources/App/Views.swift", source},
                    {"Sources/App/Copy.swift", "struct V3: View { var body: some View { V1() } }"}});
    for (TypeDecl const& type : project.index().types) {
      std::vector<EnvironmentRequirement> expected = referenceRequirements(project.synthesizer(), type);
      ASSERT_EQ(project.synthesizer().environmentRequirements(type), expected) << type.qualified;
      TypeDecl copy = type;
      ASSERT_EQ(project.synthesizer().environmentRequirements(copy), expected) << type.qualified;
    }
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::discover
