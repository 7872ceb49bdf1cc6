#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "server/methods/admitted_runner.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;

// A project whose manifest declares bin/declared and whose checks file names
// bin/web (a web runner check) and bin/app (an appkit check).
class AdmittedRunnerTest : public ::testing::Test {
 protected:
  quorbelui::testing::TemporaryFolder folder;
  const fs::path root = fs::weakly_canonical(folder.path()) / "project";

  void SetUp() override {
    fs::create_directories(root / "bin");
    for (const char* name : {"declared", "web", "app", "scenario", "other"}) std::ofstream(root / "bin" / name) << "";
    fs::create_symlink(root / "bin/web", root / "link");
    writeManifest(R"({"runner": "bin/declared"})");
    writeChecks(R"({"checks": [{"name": "w", "kind": "web", "runner": "bin/web", "subject": "home"},)"
                R"({"name": "a", "kind": "appkit", "runner": "bin/app", "subject": "main"}]})");
  }

  void writeManifest(const std::string& text) {
    fs::create_directories(root / ".quorbelui");
    std::ofstream(root / ".quorbelui/config.json", std::ios::trunc) << text;
    fs::permissions(root / ".quorbelui/config.json", fs::perms::owner_read | fs::perms::owner_write);
  }
  void writeChecks(const std::string& text) { std::ofstream(root / ".quorbelui/checks.json", std::ios::trunc) << text; }

  std::optional<std::string> admitted(const std::string& runner) { return admittedRunnerPath(runner, root); }
  std::string inBin(const char* name) { return (root / "bin" / name).string(); }
};

TEST_F(AdmittedRunnerTest, DeclaredRunnersOfManifestAndChecksAreAdmittedAsResolvedPaths) {
  struct Case {
    std::string runner;
    std::optional<std::string> expected;
  };
  const std::vector<Case> cases{
      {"bin/declared", inBin("declared")},
      {"bin/web", inBin("web")},
      {"bin/app", inBin("app")},
      {inBin("app"), inBin("app")},
      {"bin/../bin/web", inBin("web")},
      {"link", inBin("web")},
      {"bin/other", std::nullopt},
      {"", std::nullopt},
      {std::string("bin/web\0", 8), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(admitted(c.runner), c.expected) << c.runner;
}

TEST_F(AdmittedRunnerTest, AnInvalidChecksFileOrManifestOnlyLeavesItsOwnRunnersOut) {
  // A scenario check may not name a runner: the whole file is invalid.
  writeChecks(R"({"checks": [{"name": "w", "kind": "web", "runner": "bin/web", "subject": "home"},)"
              R"({"name": "s", "kind": "scenario", "scenario": "Card", "runner": "bin/scenario"}]})");
  EXPECT_EQ(admitted("bin/scenario"), std::nullopt);
  EXPECT_EQ(admitted("bin/web"), std::nullopt);
  EXPECT_EQ(admitted("bin/declared"), inBin("declared"));

  writeChecks(R"({"checks": [{"name": "w", "kind": "web", "runner": "bin/web", "subject": "home"}]})");
  writeManifest("not JSON");
  EXPECT_EQ(admitted("bin/web"), inBin("web"));
  EXPECT_EQ(admitted("bin/declared"), std::nullopt);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
