#include "discover/census/source_walk.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include <sys/stat.h>

#include "discover/census/directory_error.hpp"
#include "platform/foundation/file_io.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::discover {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;

void writeText(const fs::path& path, std::string_view text) {
  fs::create_directories(path.parent_path());
  foundation::writeFileAtomically(path, text);
}

// Report path to text, and report path to target name.
std::map<std::string, std::string> textsOf(const SourceTree& tree) {
  std::map<std::string, std::string> out;
  for (const SourceFile& file : tree.sources) out[file.path] = file.text;
  return out;
}

TEST(SourceWalk, ReadsSwiftFilesOnlyWherePeopleKeepSources) {
  testing::TemporaryFolder folder;
  fs::path root = folder / "project";
  fs::path outside = folder / "outside";
  writeText(root / "Package.swift", R"(.target(name: "App"))");
  writeText(root / "Sources/App/Home.swift", "home");
  writeText(root / "Sources/App/Deep/er/Row.swift", "row");
  writeText(root / "Loose.swift", "loose");
  for (const char* skipped :
       {"Pods/P.swift", ".build/B.swift", ".git/G.swift", "DerivedData/D.swift", "Carthage/C.swift",
        "node_modules/N.swift", "Sources/App/.Draft.swift", ".hidden/H.swift", "Sources/App/View.SWIFT",
        "Sources/App/notes.txt", "Sources/App/swift", "Sources/App/Generated.swift"})
    writeText(root / skipped, "skipped");
  writeText(root / "Sources/App/Latin1.swift", "caf\xe9");
  writeText(outside / "Linked.swift", "linked");
  writeText(outside / "Folder/Inside.swift", "not walked");
  fs::create_symlink(outside / "Linked.swift", root / "Sources/App/Linked.swift");
  fs::create_symlink(outside / "Folder", root / "Sources/App/LinkedFolder");
  fs::create_symlink(root / "Sources", root / "Loop");

  std::string generated = fs::canonical(root / "Sources/App/Generated.swift").string();
  SourceTree tree = walkSources(root.string(), generated);
  std::string resolvedOutside = fs::canonical(outside).string();
  // The manifest is a Swift file too.
  EXPECT_EQ(textsOf(tree), (std::map<std::string, std::string>{{"Loose.swift", "loose"},
                                                               {"Package.swift", R"(.target(name: "App"))"},
                                                               {"Sources/App/Deep/er/Row.swift", "row"},
                                                               {"Sources/App/Home.swift", "home"},
                                                               {resolvedOutside + "/Linked.swift", "linked"}}));
  ASSERT_TRUE(tree.targetByFile.contains("Sources/App/Home.swift"));
  EXPECT_EQ(tree.targetByFile.at("Sources/App/Deep/er/Row.swift").name, "App");
  EXPECT_FALSE(tree.targetByFile.contains("Loose.swift"));
  EXPECT_FALSE(tree.targetByFile.contains(resolvedOutside + "/Linked.swift"));
  EXPECT_TRUE(tree.notes.empty());
}

TEST(SourceWalk, ReadsEachManifestOnceAndNotesFilesTooLargeToRead) {
  testing::TemporaryFolder folder;
  fs::path root = fs::canonical(folder.path());
  writeText(root / "Package.swift", R"(.target(name: "A") .target(name: "B"))");
  for (int i = 0; i < 20; ++i) {
    writeText(root / ("Sources/A/F" + std::to_string(i) + ".swift"), "");
    writeText(root / ("Sources/B/Sub/G" + std::to_string(i) + ".swift"), "");
  }
  writeText(root / "Big/Package.swift", "");
  writeText(root / "Big/Huge.swift", "");
  writeText(root / "Big/Small.swift", "");
  std::map<std::string, int> reads;
  SourceReader read = [&](const std::string& path) {
    ++reads[path];
    if (path.ends_with("/Big/Huge.swift") || path.ends_with("/Big/Package.swift"))
      return SourceText{SourceText::Outcome::tooLarge, {}};
    return readSourceText(path);
  };
  SourceTree tree = walkSources(root.string(), std::nullopt, read);
  EXPECT_EQ(tree.sources.size(), 42u);
  // Once as a source file and once as the manifest, for all 40 files of its package.
  EXPECT_EQ(reads[root.string() + "/Package.swift"], 2);
  EXPECT_EQ(tree.targetByFile.at("Sources/B/Sub/G3.swift").name, "B");
  EXPECT_EQ(tree.notes, (std::vector<std::string>{"Big/Huge.swift is larger than 16 MiB and was not read",
                                                  "Big/Package.swift is larger than 16 MiB and was not read"}));
  EXPECT_FALSE(tree.targetByFile.contains("Big/Small.swift"));
}

// Named pipes named like sources or a manifest are passed over as unreadable
// rather than waited on: the walk completes.
TEST(SourceWalk, NamedPipesAreUnreadableNotWaitedOn) {
  testing::TemporaryFolder folder;
  fs::path root = fs::canonical(folder.path());
  writeText(root / "Sources/App/Home.swift", "home");
  ASSERT_EQ(::mkfifo((root / "Package.swift").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo((root / "Sources/App/x.swift").c_str(), 0600), 0);
  EXPECT_EQ(readSourceText((root / "Sources/App/x.swift").string()).outcome, SourceText::Outcome::unreadable);
  SourceTree tree = walkSources(root.string(), std::nullopt);
  EXPECT_EQ(textsOf(tree), (std::map<std::string, std::string>{{"Sources/App/Home.swift", "home"}}));
  EXPECT_TRUE(tree.targetByFile.empty()) << "an unreadable manifest gives no targets";
  EXPECT_TRUE(tree.notes.empty());
}

TEST(SourceWalk, ARootThatCannotBeListedFailsWithItsPath) {
  testing::TemporaryFolder folder;
  writeText(folder / "file", "");
  for (fs::path root : {folder / "missing", folder / "file"}) {
    try {
      walkSources(root.string(), std::nullopt);
      ADD_FAILURE() << root;
    } catch (const DirectoryError& error) {
      EXPECT_EQ(error.errorCase(), DirectoryError::Case::cannotList);
      EXPECT_TRUE(std::string(error.what()).starts_with("cannot read directory " + root.string() + ": "))
          << error.what();
    }
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::discover
