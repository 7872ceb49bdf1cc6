#include <gtest/gtest.h>

#include <fstream>

#include "project/runner/runner_broker_failure.hpp"
#include "project/runner/source_scan.hpp"
#include "project/tests/runner/project_files.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;
using ::quorbelui::testing::TemporaryFolder;

class SourceScanTest : public ::testing::Test {
 protected:
  SourceScanTest() : root_(folder_ / "project") { testing::writeProjectFile(root_ / ".quorbelui" / "config.json", R"({"runner":"r"})"); }

  std::string fingerprint(SourceScan::Budget budget = {}) {
    return SourceScan::sourceFingerprint(root_, budget, [] { return false; });
  }
  // Whether writing the file changes the fingerprint.
  bool changes(const fs::path& path, const std::string& text = "edited") {
    const std::string before = fingerprint();
    testing::writeProjectFile(path, text);
    return fingerprint() != before;
  }
  std::string failure(SourceScan::Budget budget, bool stop = false) {
    try {
      SourceScan::sourceFingerprint(root_, budget, [stop] { return stop; });
    } catch (const RunnerBrokerFailure& error) {
      return error.what();
    }
    return "";
  }

  TemporaryFolder folder_;
  fs::path root_;
};

TEST_F(SourceScanTest, FollowsPathsAndContentsUnambiguously) {
  testing::writeProjectFile(root_ / "main.cpp", "int main() {}");
  const std::string first = fingerprint();
  EXPECT_EQ(first.size(), 64u);
  EXPECT_EQ(fingerprint(), first);
  fs::last_write_time(root_ / "main.cpp", fs::file_time_type::clock::now() + std::chrono::hours(1));
  EXPECT_EQ(fingerprint(), first) << "a touch alone";
  fs::rename(root_ / "main.cpp", root_ / "app.cpp");
  EXPECT_NE(fingerprint(), first) << "a rename";
  EXPECT_TRUE(changes(root_ / "app.cpp"));
  EXPECT_TRUE(changes(root_ / ".quorbelui" / "config.json", R"({"runner":"s"})"));
  EXPECT_FALSE(changes(root_ / ".quorbelui" / "notes.txt"));

  // "a" holding "bc" is not "ab" holding "c".
  fs::remove(root_ / "app.cpp");
  testing::writeProjectFile(root_ / "a", "bc");
  const std::string split = fingerprint();
  fs::remove(root_ / "a");
  testing::writeProjectFile(root_ / "ab", "c");
  EXPECT_NE(fingerprint(), split);

  // A dangling link is its path and a marker no file content can imitate.
  fs::create_symlink(root_ / "missing", root_ / "link");
  const std::string dangling = fingerprint();
  fs::remove(root_ / "link");
  testing::writeProjectFile(root_ / "link", "<dangling>");
  EXPECT_NE(fingerprint(), dangling);
  fs::remove(root_ / "link");
  fs::create_symlink(root_ / "missing", root_ / "link");
  EXPECT_EQ(fingerprint(), dangling);
  EXPECT_TRUE(changes(root_ / "missing", "now there"));
}

TEST_F(SourceScanTest, SkipsOutputsCachesAndHistoryByName) {
  testing::writeProjectFile(root_ / "CMakeLists.txt", "project(x)");
  testing::writeProjectFile(root_ / "nested" / "Package.swift", "// swift");
  testing::writeProjectFile(root_ / "src" / "main.cpp", "int main() {}");
  struct Case {
    std::string path;
    bool counted;
  };
  const Case cases[] = {
      {"build/out.o", false},           {".build/debug/app", false},     {".git/HEAD", false},
      {"node_modules/x/index.js", false}, {"logs/run.log", false},       {"src/.DS_Store", false},
      {".build-linux/x", false},        {"Demo.app/Contents/x", false},  {"nested/build/x", false},
      {"src/build/generated.cpp", true}, {"src/logs/notes.txt", true},   {"docs/guide.md", true},
  };
  for (const Case& c : cases) EXPECT_EQ(changes(root_ / c.path), c.counted) << c.path;
}

TEST_F(SourceScanTest, FollowsLocalDependenciesAndLinkedFoldersOutsideTheProject) {
  testing::writeProjectFile(folder_ / "dependency" / "Sources" / "lib.swift", "let x = 1");
  testing::writeProjectFile(folder_ / "linked" / "file.txt", "one");
  testing::writeProjectFile(root_ / "Package.swift", R"(let package = Package(dependencies: [.package(path: "../dependency")]))");
  testing::writeProjectFile(root_ / "inner" / "Package.swift", R"(.package(name: "d", path: "../../dependency"))");
  EXPECT_TRUE(changes(folder_ / "dependency" / "Sources" / "lib.swift", "let x = 2"));
  fs::create_symlink(folder_ / "linked", root_ / "linked");
  EXPECT_TRUE(changes(folder_ / "linked" / "file.txt", "two"));
  EXPECT_FALSE(changes(folder_ / "elsewhere" / "file.txt"));
}

TEST_F(SourceScanTest, BudgetsAreLimitsNotApproximations) {
  testing::writeProjectFile(root_ / "a.txt", "12345");
  testing::writeProjectFile(root_ / "b.txt", "678");
  // Entries: .quorbelui, a.txt, b.txt. Bytes: both files and the manifest.
  const std::int64_t bytes = 5 + 3 + static_cast<std::int64_t>(fs::file_size(root_ / ".quorbelui" / "config.json"));
  const std::string message = "consumer source scan exceeds budget or was cancelled; outcome unavailable";
  EXPECT_EQ(failure({bytes, 3, 10}), "");
  EXPECT_EQ(failure({bytes, 2, 10}), message);
  EXPECT_EQ(failure({bytes - 1, 3, 10}), message);
  EXPECT_EQ(failure({bytes, 3, 0}), message);
  EXPECT_EQ(failure({bytes, 3, 10}, true), message);
}

TEST(SourceScan, LocalPackagePathsMatchThePackageDeclarations) {
  struct Case {
    std::string text;
    std::vector<std::string> paths;
  };
  const Case cases[] = {
      {R"(.package(path: "../A"))", {"../A"}},
      {R"(.package ( name: "x",
            path:"B" ))",
       {"B"}},
      {R"(.package(url: "https://x/y", from: "1.0.0"))", {}},
      {R"(.package(url: "a)b", path: "C"))", {}},
      {R"(.package(xpath: "D"))", {}},
      {R"(.package(path : "E"))", {}},
      {R"(.package(path: ""))", {}},
      {R"([.package(path: "F"), .package(url: "u", from: "1"), .package(path: "G")])", {"F", "G"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SourceScan::localPackagePaths(c.text), c.paths) << c.text;
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
