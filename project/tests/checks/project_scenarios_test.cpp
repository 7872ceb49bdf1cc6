#include "project/checks/project_scenarios.hpp"

#include <unistd.h>

#include <fstream>

#include <gtest/gtest.h>

#include "platform/foundation/file_io.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;

TEST(ProjectScenariosTest, TheNearestFolderWithAConfigurationFromHereUpward) {
  quorbelui::testing::TemporaryFolder scratch("quorbelui-project");
  const fs::path outer = scratch / "outer";
  const fs::path inner = outer / "app";
  fs::create_directories(inner / "src/deep");
  fs::create_directories(outer / ".quorbelui");
  foundation::writeFileAtomically(outer / ".quorbelui/config.json", "{}");
  EXPECT_EQ(ProjectScenarios::findProjectRoot(inner / "src/deep"), outer);

  fs::create_directories(inner / ".quorbelui");
  foundation::writeFileAtomically(inner / ".quorbelui/config.json", "{}");
  EXPECT_EQ(ProjectScenarios::findProjectRoot(inner / "src/deep/"), inner);
  EXPECT_EQ(ProjectScenarios::findProjectRoot(inner), inner);

  // A folder named config.json ends the search, so that the enclosing
  // project's runner never runs here; loading it fails with the read error.
  fs::create_directories(inner / "lone/.quorbelui/config.json");
  EXPECT_EQ(ProjectScenarios::findProjectRoot(inner / "lone"), inner / "lone");
  EXPECT_THROW(ProjectScenarios::declaredRunnerStrict(inner / "lone"), ProjectScenarios::MalformedManifest);
}

// A project folder whose manifest each case writes afresh.
class ProjectManifestTest : public ::testing::Test {
 protected:
  void write(const std::string& json) {
    fs::create_directories(root_ / ".quorbelui");
    fs::remove(manifest_);
    std::ofstream(manifest_) << json;
    fs::permissions(manifest_, fs::perms::owner_read | fs::perms::owner_write);
  }
  // The underlying text of the failure, or "" when the manifest is accepted.
  std::string underlying(const std::string& json) {
    write(json);
    try {
      ProjectScenarios::buildConfiguration(root_);
      ProjectScenarios::declaredRunnerStrict(root_);
    } catch (const ProjectScenarios::MalformedManifest& malformed) {
      EXPECT_EQ(malformed.path(), manifest_);
      EXPECT_EQ(std::string(malformed.what()),
                manifest_.string() + " exists but could not be read as QuorbelUI config: " + malformed.underlying());
      return malformed.underlying();
    }
    return "";
  }

  quorbelui::testing::TemporaryFolder scratch_{"quorbelui-manifest"};
  fs::path root_ = fs::canonical(scratch_.path()) / "project";
  fs::path manifest_ = root_ / ".quorbelui/config.json";
};

TEST_F(ProjectManifestTest, ValidationMessagesInTheirOrder) {
  fs::create_directories(root_ / "pkg");
  std::ofstream(root_ / "file.txt") << "x";
  struct Case {
    std::string json;
    std::string underlying;
  };
  const Case cases[] = {
      {R"({"runner": "bin/app", "comment": "ignored"})", ""},
      {R"({"runner": "bin/app", "buildProduct": null})", ""},
      {R"({"runner": "  "})", "runner must be a nonempty executable path"},
      {"{\"runner\": \"bin\\u0000app\"}", "runner must be a nonempty executable path"},
      {R"({"runner": "r", "buildProduct": " \n"})", "buildProduct must be nonempty"},
      {R"({"runner": "r", "buildProduct": "App", "configuration": "Debug"})",
       "configuration needs buildProduct and must be debug or release"},
      {R"({"runner": "r", "configuration": "release", "buildTimeoutSeconds": 10})",
       "configuration needs buildProduct and must be debug or release"},
      {R"({"runner": "r", "buildProduct": "App", "buildTimeoutSeconds": 1800})", ""},
      {R"({"runner": "r", "buildProduct": "App", "buildTimeoutSeconds": 0})",
       "buildTimeoutSeconds must be finite, greater than zero and at most 1800"},
      {R"({"runner": "r", "buildProduct": "App", "buildTimeoutSeconds": 1800.5})",
       "buildTimeoutSeconds must be finite, greater than zero and at most 1800"},
      {R"({"runner": "r", "buildTimeoutSeconds": 10})", "buildTimeoutSeconds needs buildProduct"},
      {R"({"runner": "r", "buildPackagePath": "pkg"})", "buildPackagePath needs buildProduct"},
      {R"({"runner": "r", "buildProduct": "App", "buildPackagePath": "pkg"})", ""},
      {R"({"runner": "r", "buildProduct": "App", "buildPackagePath": "/tmp"})",
       "buildPackagePath must be a nonempty relative directory path"},
      {R"({"runner": "r", "buildProduct": "App", "buildPackagePath": ".."})",
       "buildPackagePath must stay inside the consumer project"},
      {R"({"runner": "r", "buildProduct": "App", "buildPackagePath": "file.txt"})",
       "buildPackagePath must name an existing directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(underlying(c.json), c.underlying);
  }
  // Decoding failures carry the reader's text.
  for (const char* json : {R"(["runner"])", R"({"buildProduct": "App"})", R"({"runner": 3})",
                           R"({"runner": "r", "buildProduct": "App", "buildTimeoutSeconds": null})"}) {
    SCOPED_TRACE(json);
    EXPECT_NE(underlying(json), "");
  }
}

TEST_F(ProjectManifestTest, WhatTheManifestDeclares) {
  write(R"({"runner": "../tools/./runner", "buildProduct": "App"})");
  EXPECT_EQ(ProjectScenarios::declaredRunnerStrict(root_), root_.parent_path() / "tools/runner");
  EXPECT_EQ(ProjectScenarios::buildConfiguration(root_),
            (ProjectScenarios::BuildConfiguration{"App", "debug", root_, 300}));
  write(R"({"runner": "/opt/r"})");
  EXPECT_EQ(ProjectScenarios::declaredRunner(root_), fs::path("/opt/r"));
  EXPECT_EQ(ProjectScenarios::buildConfiguration(root_), std::nullopt);
  write(R"({"runner": " "})");
  EXPECT_EQ(ProjectScenarios::declaredRunner(root_), std::nullopt);
  fs::remove(manifest_);
  EXPECT_EQ(ProjectScenarios::declaredRunnerStrict(root_), std::nullopt);
}

TEST_F(ProjectManifestTest, AManifestOrRunnerOthersMayChangeIsRefused) {
  write(R"({"runner": "bin/app"})");
  fs::permissions(manifest_, fs::perms::group_write, fs::perm_options::add);
  EXPECT_EQ(underlying(R"({"runner": "bin/app"})"), "");  // written afresh, 0600
  fs::permissions(manifest_, fs::perms::others_write, fs::perm_options::add);
  EXPECT_THROW(ProjectScenarios::declaredRunnerStrict(root_), ProjectScenarios::MalformedManifest);

  write(R"({"runner": "bin/app"})");
  fs::create_directories(root_ / "bin");
  std::ofstream(root_ / "bin/app") << "#!/bin/sh\n";
  fs::permissions(root_ / "bin/app", fs::perms::owner_all | fs::perms::group_write);
  EXPECT_EQ(underlying(R"({"runner": "bin/app"})"), "runner is owned or writable by another user");

  write(std::string(R"({"runner": "r", "comment": ")") + std::string(ProjectScenarios::maximumManifestBytes, 'x') +
        "\"}");
  EXPECT_THROW(
      {
        try {
          ProjectScenarios::declaredRunnerStrict(root_);
        } catch (const ProjectScenarios::MalformedManifest& malformed) {
          EXPECT_EQ(malformed.underlying(), "larger than 1 MiB");
          throw;
        }
      },
      ProjectScenarios::MalformedManifest);
}

TEST_F(ProjectManifestTest, TheRootSearchStopsAtFoldersOthersMayWrite) {
  write(R"({"runner": "r"})");
  fs::create_directories(root_ / "shared/inner");
  EXPECT_EQ(ProjectScenarios::findProjectRoot(root_ / "shared/inner"), root_);
  fs::permissions(root_ / "shared", fs::perms::others_write, fs::perm_options::add);
  EXPECT_EQ(ProjectScenarios::findProjectRoot(root_ / "shared/inner"), std::nullopt);
  if (::getuid() == 0 && ::chown((root_ / "shared").c_str(), 65534, 65534) == 0) {
    fs::permissions(root_ / "shared", fs::perms::others_write, fs::perm_options::remove);
    EXPECT_EQ(ProjectScenarios::findProjectRoot(root_ / "shared/inner"), std::nullopt);
  }
}

TEST_F(ProjectManifestTest, ARunnerBelongsOnlyBelowTheRoot) {
  fs::create_directories(root_ / "bin");
  fs::create_directories(root_.string() + "2/bin");
  EXPECT_TRUE(ProjectScenarios::runnerBelongsToProject(root_ / "bin/r", root_));
  EXPECT_FALSE(ProjectScenarios::runnerBelongsToProject(root_, root_));
  EXPECT_FALSE(ProjectScenarios::runnerBelongsToProject(root_.string() + "2/bin/r", root_));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
