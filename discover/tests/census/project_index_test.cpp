#include "discover/census/project_index.hpp"

#include <gtest/gtest.h>

#include <map>

#include "discover/census/access_level.hpp"

namespace quorbelui::discover {
namespace {
namespace QUORBELUI_TEST_UNIT {

using TypedCensus::Access;

// An index of in-memory sources, path to text, with targets by path.
ProjectIndex indexOf(std::map<std::string, std::string> const& sources,
                     std::map<std::string, std::string> targets = {}) {
  std::vector<FileFacts> facts;
  // Given in reverse path order: the index sorts them.
  for (auto it = sources.rbegin(); it != sources.rend(); ++it)
    facts.push_back(FileFacts::collect(it->first, it->second));
  TargetTable table;
  for (auto const& [file, module] : targets) table[file] = {module, PackageLayout::Kind::library, "/p/" + module};
  return ProjectIndex(std::move(facts), std::move(table));
}

TypeDecl const& only(ProjectIndex const& index, std::string const& qualified) {
  std::vector<TypeDecl const*> found = index.resolve({qualified});
  EXPECT_EQ(found.size(), 1u) << qualified;
  return *found.front();
}

std::string kindOf(ProjectIndex const& index, std::string const& qualified) {
  std::optional<TypedCensus::Kind> kind = index.viewKind(only(index, qualified));
  return kind ? std::string(TypedCensus::kindName(*kind)) : "-";
}

TEST(ProjectIndex, KeepsEveryFileButOneDeclarationPerFileAndName) {
  ProjectIndex index = indexOf({{"b.swift", "struct Foo {}\nstruct Foo {}\ntypealias Id = Int"},
                                {"a.swift", "struct Foo { struct Bar {} }\ntypealias Id = String"}});
  EXPECT_EQ(index.files.front().path, "a.swift");
  std::vector<TypeDecl const*> foos = index.resolve({"Foo"});
  ASSERT_EQ(foos.size(), 2u);
  EXPECT_EQ(foos[0]->file, "a.swift");
  EXPECT_EQ(foos[1]->line, 1u);
  EXPECT_EQ(index.resolve({"Foo", "Bar"}).size(), 1u);
  EXPECT_EQ(index.resolve({"Bar"}).size(), 1u);
  EXPECT_TRUE(index.resolve({"Foo", "Baz"}).empty());
  EXPECT_EQ(index.aliases.at("Id").rendered(), "String");
  EXPECT_EQ(index.effectiveAccess.size(), index.types.size());
}

TEST(ProjectIndex, JoinsExtensionsToTheTypeOfTheirOwnModuleFirst) {
  ProjectIndex index = indexOf({{"app/Foo.swift", "struct Foo {}"},
                                {"core/Foo.swift", "public struct Foo {}"},
                                {"app/Ext.swift", "extension Foo: View { init(x: Int) {} }"},
                                {"other/Ext.swift", "extension Foo: Hashable {}"},
                                {"other/Prefixed.swift", "extension Core.Foo: Equatable {}"}},
                               {{"app/Foo.swift", "App"},
                                {"app/Ext.swift", "App"},
                                {"core/Foo.swift", "Core"},
                                {"other/Ext.swift", "Other"},
                                {"other/Prefixed.swift", "Other"}});
  std::vector<TypeDecl const*> foos = index.resolve({"Foo"});
  ASSERT_EQ(foos.size(), 2u);
  EXPECT_EQ(foos[0]->inherited, (std::vector<std::string>{"View", "Hashable"}));
  EXPECT_EQ(foos[0]->inits.size(), 1u);
  EXPECT_TRUE(foos[0]->inits[0].fromExtension);
  EXPECT_EQ(foos[1]->inherited, (std::vector<std::string>{"Hashable"}));
  EXPECT_EQ(index.viewKind(*foos[0]), TypedCensus::Kind::swiftUIView);
  EXPECT_EQ(index.viewKind(*foos[1]), std::nullopt);
  // A module prefix is not shortened when merging, but is when resolving
  // (which then finds every Foo).
  EXPECT_EQ(index.resolve({"Core", "Foo"}).size(), 2u);
  EXPECT_TRUE(index.resolve({"Nope", "Foo"}).empty());
  EXPECT_EQ(index.kindByModule.at("Core"), PackageLayout::Kind::library);
  EXPECT_TRUE(index.moduleNames.contains("App"));
}

TEST(ProjectIndex, ClosesViewProtocolsAndAppKitClassesOverTheProject) {
  ProjectIndex index = indexOf({{"a.swift", R"(
protocol Q: P {}
struct Screen: Q { var body: some View { EmptyView() } }
protocol P: SwiftUI.View {}
class Fancy: Plain {}
class Plain: AppKit.NSView {}
final class Host: NSHostingController<Screen> {}
class Deeper: Host {}
class Model: ObservableObject {}
actor Worker: View {}
enum Tab: View { case a }
)"}});
  std::map<std::string, std::string> const expected{{"Screen", "swiftui-view"},
                                                    {"Fancy", "appkit-view"},
                                                    {"Plain", "appkit-view"},
                                                    {"Host", "appkit-view-controller"},
                                                    {"Deeper", "appkit-view-controller"},
                                                    {"Model", "-"},
                                                    {"Worker", "-"},
                                                    {"Tab", "swiftui-view"},
                                                    {"P", "-"}};
  for (auto const& [name, kind] : expected) EXPECT_EQ(kindOf(index, name), kind) << name;
  EXPECT_TRUE(index.viewProtocols.contains("Q"));
}

TEST(ProjectIndex, NarrowsAccessByEnclosingTypesAndFixturesByTheirType) {
  ProjectIndex index =
      indexOf({{"a.swift",
                "private struct Box { public struct Inner { public struct Deepest {} } }\nprivate struct Hidden {}\n"
                "public struct Open<T> { public struct Row {} }"},
               {"b.swift", "extension Hidden { public struct Made {} }"},
               {"QuorbelFixtures.swift", "enum QuorbelFixtures { public static let a: Int = 1 }"},
               {"More/QuorbelFixtures.swift", "extension QuorbelFixtures { public static let b: Int = 2 }"}});
  std::map<std::string, Access> const expected{{"Box.Inner", Access::private_},
                                               {"Box.Inner.Deepest", Access::private_},
                                               {"Hidden.Made", Access::private_},
                                               {"Open.Row", Access::public_}};
  for (auto const& [name, access] : expected)
    EXPECT_EQ(TypedCensus::accessName(index.effectiveAccessOf(only(index, name))), TypedCensus::accessName(access))
        << name;
  ASSERT_EQ(index.fixtures.size(), 2u);
  EXPECT_EQ(index.fixtureAccessOf(index.fixtures[0]), Access::internal);
  EXPECT_EQ(index.fixtureAccessOf(index.fixtures[1]), Access::internal);
  EXPECT_EQ(index.genericParametersOf(only(index, "Open.Row")), (std::vector<std::string>{"T"}));
  EXPECT_TRUE(index.genericParametersOf(only(index, "Box.Inner")).empty());
}

TEST(ProjectIndex, EnclosingTypesThatFormACycleEndTheWalk) {
  FileFacts facts;
  facts.path = "a.swift";
  TypeDecl a;
  a.name = a.qualified = "A";
  a.parent = "B";
  a.ownAccess = Access::public_;
  a.file = "a.swift";
  TypeDecl b = a;
  b.name = b.qualified = "B";
  b.parent = "A";
  b.ownAccess = Access::fileprivate;
  b.line = 2;
  facts.types = {a, b};
  ProjectIndex index({facts}, {});
  EXPECT_EQ(index.effectiveAccess, (std::vector<Access>{Access::fileprivate, Access::fileprivate}));
  EXPECT_EQ(index.genericParametersOf(index.types[0]).size(), 0u);
}

TEST(ProjectIndex, NamesModulesByTheSourcesFolderConvention) {
  std::map<std::string, std::optional<std::string>> const cases{
      {"Sources/App/Views/Home.swift", "App"}, {"/abs/Sources/App/Home.swift", "App"},
      {"Sources/Home.swift", std::nullopt},    {"Pkg/Sources/Core/Sources/File.swift", std::nullopt},
      {"Sources//App//Home.swift", "App"},     {"Home.swift", std::nullopt}};
  for (auto const& [path, module] : cases) EXPECT_EQ(moduleFromSourcesPath(path), module) << path;
  ProjectIndex index = indexOf({}, {{"Sources/App/Home.swift", "Shop"}});
  EXPECT_EQ(index.moduleOfFile("Sources/App/Home.swift"), "Shop");
  EXPECT_EQ(index.moduleOfFile("Sources/App/Other.swift"), "App");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::discover
