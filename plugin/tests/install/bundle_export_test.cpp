#include <sys/stat.h>

#include <gtest/gtest.h>

#include "plugin/install/plugin_command.hpp"
#include "testing/file_fixtures.hpp"
#include "platform/foundation/file_io.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;
using testing::modeOf;

std::string states(const std::vector<FileOperation>& operations) {
  std::string text;
  for (const FileOperation& operation : operations) text += std::string(rawValue(operation.state)) + " ";
  return text;
}

std::string repeated(std::string_view state) {
  std::string text;
  for (int i = 0; i < 21; ++i) text += std::string(state) + " ";
  return text;
}

class UmaskScope {
 public:
  explicit UmaskScope(mode_t mask) : previous_(::umask(mask)) {}
  ~UmaskScope() { ::umask(previous_); }

 private:
  mode_t previous_;
};

PluginCommand exporter() { return PluginCommand{PluginCommand::Export{}, "/", "/", {}, {}, {}, false}; }

TEST(BundleExportTest, WritesExactModesWhateverTheUmaskAndThenFindsEverythingUnchanged) {
  for (mode_t mask : {mode_t(077), mode_t(0)}) {
    UmaskScope scope(mask);
    quorbelui::testing::TemporaryFolder folder;
    fs::path out = folder / "missing/bundle";
    std::vector<FileOperation> first = exporter().exportBundle(out, false, false);
    EXPECT_EQ(states(first), repeated("created"));
    for (const FileOperation& operation : first)
      EXPECT_EQ(modeOf(operation.path), operation.path.ends_with("/bin/quorbelui-mcp.sh") ? 0755u : 0644u)
          << operation.path << " under umask " << mask;
    EXPECT_EQ(first[20].path, (out / "skills/quorbelui-verify/SKILL.md").string());
    EXPECT_EQ(states(exporter().exportBundle(out, false, false)), repeated("unchanged"));
  }
}

TEST(BundleExportTest, RefusesAModifiedFileUnlessForcedAndForceRestoresTheMode) {
  quorbelui::testing::TemporaryFolder folder;
  fs::path out = folder / "bundle";
  exporter().exportBundle(out, false, false);
  fs::path edited = out / "bin/quorbelui-mcp.sh";
  testing::writeFile(edited, "#!/bin/sh\n", 0600);
  fs::path later = out / "rules/AGENTS.md";
  fs::remove(later);

  for (bool dryRun : {true, false}) {
    try {
      exporter().exportBundle(out, false, dryRun);
      ADD_FAILURE() << "a modified file was overwritten";
    } catch (const PluginFailure& failure) {
      EXPECT_EQ(std::string(failure.what()),
                "refusing to overwrite modified file " + edited.string() + "; pass --force to replace");
    }
  }
  EXPECT_EQ(foundation::readFile(edited), "#!/bin/sh\n");
  EXPECT_FALSE(fs::exists(later)) << "files after the refused one are not examined";

  std::vector<FileOperation> planned = exporter().exportBundle(out, true, true);
  EXPECT_EQ(planned[16].state, FileChangeState::updated);
  EXPECT_EQ(planned[17].state, FileChangeState::created);
  EXPECT_EQ(foundation::readFile(edited), "#!/bin/sh\n");

  std::vector<FileOperation> forced = exporter().exportBundle(out, true, false);
  EXPECT_EQ(forced[16].state, FileChangeState::updated);
  EXPECT_EQ(modeOf(edited), 0755u);
  EXPECT_TRUE(fs::exists(later));
}

TEST(BundleExportTest, ADryRunIntoAMissingDirectoryCreatesNothing) {
  quorbelui::testing::TemporaryFolder folder;
  EXPECT_EQ(states(exporter().exportBundle(folder / "b", false, true)), repeated("created"));
  EXPECT_FALSE(fs::exists(folder / "b"));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
