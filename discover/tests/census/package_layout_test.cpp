#include "discover/census/package_layout.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "discover/census/package_locator.hpp"
#include "platform/foundation/file_io.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::discover {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;
using Kind = PackageLayout::Kind;
using Declared = PackageLayout::Declared;

void writeText(const fs::path& path, std::string_view text) {
  fs::create_directories(path.parent_path());
  foundation::writeFileAtomically(path, text);
}

TEST(PackageManifest, ReadsOnlyPlainLiteralNamesAndPathsOfTheFiveCalls) {
  struct Case {
    std::string_view manifest;
    std::vector<Declared> declared;
  };
  std::vector<Case> const cases{
      {R"(.target(name: "A") .executableTarget(name: "B") .testTarget(name: "C") .macro(name: "D") .plugin(name: "E"))",
       {{"A", Kind::library, {}},
        {"B", Kind::executable, {}},
        {"C", Kind::test, {}},
        {"D", Kind::macro, {}},
        {"E", Kind::plugin, {}}}},
      {R"(Target.target(path: "Lib/UI", name: "UI"))", {{"UI", Kind::library, "Lib/UI"}}},
      {R"(.target(name: #"Raw"#, path: #"a\b"#))", {{"Raw", Kind::library, R"(a\b)"}}},
      {R"(.target(name: "A", dependencies: [.target(name: "B", path: p)]))",
       {{"A", Kind::library, {}}, {"B", Kind::library, {}}}},
      {"#if os(Linux)\n.target(name: \"L\")\n#else\n.target(name: \"M\")\n#endif",
       {{"L", Kind::library, {}}, {"M", Kind::library, {}}}},
      {R"(.target(name: /* plain */ "C"))", {{"C", Kind::library, {}}}},
      // Not plain one-line literals, not member calls, not the first "name" argument.
      {R"m(.target(name: coreName) .target(name: "C\(x)") target(name: "Bare") .target(name: "A" + "B"))m", {}},
      {".target(name: \"\"\"\nX\n\"\"\") .target(name: n, name: \"Second\") .library(name: \"Lib\") "
       ".target(\"NoLabel\")",
       {}},
      {".target(name: \"Open", {}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.manifest);
    EXPECT_EQ(PackageLayout::declaredTargets(c.manifest), c.declared);
  }
}

TEST(PackageManifest, PicksTheFirstExistingConventionalFolderAndResolvesLinks) {
  testing::TemporaryFolder folder;
  fs::path root = fs::canonical(folder.path());
  writeText(root / "Package.swift",
            R"(let package = Package(name: "P", targets: [
  .target(name: "Core"), .target(name: "Tool"),
  .testTarget(name: "CoreTests"), .testTarget(name: "NoTests"),
  .target(name: "UI", path: "Lib/UI"),
  .macro(name: "Mac"), .plugin(name: "Plug"),
  .target(name: "Linked"),
]))");
  writeText(root / "Sources/Core/Core.swift", "");
  writeText(root / "Sources/Tool/main.swift", "");
  fs::create_directories(root / "Tests/CoreTests");
  fs::create_directories(root / "Sources/CoreTests");
  fs::create_directories(root / "Tests/Mac");
  fs::create_directories(root / "src/Mac");
  fs::create_directories(root / "Elsewhere/Real");
  fs::create_symlink(root / "Elsewhere/Real", root / "Sources/Linked");

  std::optional<PackageLayout> layout = PackageLayout::load(root.string());
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout->root, root.string());
  std::string r = root.string();
  std::vector<PackageLayout::Target> const expected{
      {"Core", Kind::library, r + "/Sources/Core"},
      {"Tool", Kind::executable, r + "/Sources/Tool"},
      {"CoreTests", Kind::test, r + "/Tests/CoreTests"},
      {"NoTests", Kind::test, r + "/Tests/NoTests"},
      {"UI", Kind::library, r + "/Lib/UI"},
      {"Mac", Kind::macro, r + "/src/Mac"},
      {"Plug", Kind::plugin, r + "/Sources/Plug"},
      {"Linked", Kind::library, r + "/Elsewhere/Real"},
  };
  EXPECT_EQ(layout->targets, expected);
  const PackageLayout::Target* linked = layout->target(r + "/Elsewhere/Real/A.swift");
  ASSERT_NE(linked, nullptr);
  EXPECT_EQ(linked->name, "Linked");
}

TEST(PackageManifest, TheLongestFolderOwnsAFileAndSiblingsWithACommonPrefixDoNot) {
  PackageLayout layout{"/p",
                       {{"App", Kind::library, "/p/Sources/App"},
                        {"AppParts", Kind::library, "/p/Sources/App/Parts"},
                        {"Again", Kind::test, "/p/Sources/App/Parts"}}};
  auto owner = [&](std::string_view file) {
    const PackageLayout::Target* target = layout.target(file);
    return target == nullptr ? std::string("-") : target->name;
  };
  EXPECT_EQ(owner("/p/Sources/App/Parts/Part.swift"), "AppParts");
  EXPECT_EQ(owner("/p/Sources/App/Home.swift"), "App");
  EXPECT_EQ(owner("/p/Sources/AppTools/Tool.swift"), "-");
  EXPECT_EQ(owner("/p/Sources/App"), "-");
}

TEST(PackageLocator, FindsTheNearestManifestOnceAndRemembersEveryAnswer) {
  testing::TemporaryFolder folder;
  fs::path root = fs::canonical(folder.path());
  writeText(root / "Outer/Package.swift", R"(.target(name: "Outer", path: "Sources/Outer"))");
  writeText(root / "Outer/Sources/Outer/Deep/A.swift", "");
  writeText(root / "Outer/Nested/Package.swift", R"(.target(name: "Inner"))");
  writeText(root / "Outer/Broken/Package.swift", "\xff\xfe");
  writeText(root / "Outer/Broken/Sources/X/X.swift", "");

  std::vector<std::string> reads;
  PackageLocator locator([&](const std::string& path) {
    reads.push_back(path);
    return readSourceText(path);
  });
  std::string r = root.string();
  const PackageLayout* deep = locator.layout(r + "/Outer/Sources/Outer/Deep");
  ASSERT_NE(deep, nullptr);
  EXPECT_EQ(deep->root, r + "/Outer");
  EXPECT_EQ(locator.layout(r + "/Outer/Sources/Outer"), deep);
  EXPECT_EQ(locator.layout(r + "/Outer"), deep);
  const PackageLayout* nested = locator.layout(r + "/Outer/Nested/Sources/Inner");
  ASSERT_NE(nested, nullptr);
  EXPECT_EQ(nested->targets.front().name, "Inner");
  // An unreadable inner manifest stops the search: no package, and it is remembered.
  EXPECT_EQ(locator.layout(r + "/Outer/Broken/Sources/X"), nullptr);
  EXPECT_EQ(locator.layout(r + "/Outer/Broken"), nullptr);
  EXPECT_EQ(reads, (std::vector<std::string>{r + "/Outer/Package.swift", r + "/Outer/Nested/Package.swift",
                                             r + "/Outer/Broken/Package.swift"}));
  EXPECT_EQ(PackageLocator().layout("/"), nullptr);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::discover
