#include "workbench/gtk/acceptance/artifact_file.hpp"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/foundation/file_error.hpp"
#include "platform/foundation/file_io.hpp"
#include "testing/temporary_folder.hpp"
#include "workbench/gtk/acceptance/workbench_acceptance.hpp"

namespace quorbelui::workbench {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;

// Restores the process's file-creation mask when it goes.
struct UmaskScope {
  explicit UmaskScope(mode_t mask) : previous(::umask(mask)) {}
  ~UmaskScope() { ::umask(previous); }
  mode_t previous;
};

TEST(ArtifactFileTest, NewFilesArePrivateWhateverTheMaskAndNeverReplaceAnything) {
  quorbelui::testing::TemporaryFolder root{"acceptance-artifacts"};
  for (mode_t mask : {mode_t(0), mode_t(0277)}) {
    const std::string name = "mask-" + std::to_string(mask) + ".json";
    {
      UmaskScope scope(mask);
      writeArtifactFile(root.path(), name, "{}");
    }
    EXPECT_EQ(fs::status(root / name).permissions(), fs::perms::owner_read | fs::perms::owner_write) << mask;
  }
  writeArtifactFile(root.path(), "final-tree.json", "{}");
  EXPECT_EQ(foundation::readFile(root / "final-tree.json"), "{}");

  foundation::writeFileAtomically(root / "target", "kept");
  fs::create_symlink(root / "target", root / "link.png");
  fs::create_symlink(root / "nowhere", root / "dangling.png");
  for (const char* taken : {"final-tree.json", "link.png", "dangling.png"}) {
    SCOPED_TRACE(taken);
    try {
      writeArtifactFile(root.path(), taken, "new");
      ADD_FAILURE() << "overwrote";
    } catch (const WorkbenchAcceptance::Failure& failure) {
      EXPECT_EQ(failure.description(), "refusing to overwrite acceptance artifact");
    }
  }
  EXPECT_EQ(foundation::readFile(root / "final-tree.json"), "{}");
  EXPECT_EQ(foundation::readFile(root / "target"), "kept");
  EXPECT_FALSE(fs::exists(root / "nowhere"));
}

TEST(ArtifactFileTest, OnlyPlainNamesDirectlyInTheRoot) {
  quorbelui::testing::TemporaryFolder root{"acceptance-artifacts"};
  fs::create_directory(root / "sub");
  for (const char* name : {"sub/a.png", "../a.png", "", ".", ".."}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(writeArtifactFile(root.path(), name, "x"), foundation::FileError);
  }
  EXPECT_FALSE(fs::exists(root / "sub/a.png"));
  EXPECT_THROW(writeArtifactFile(root / "missing", "a.png", "x"), foundation::FileError);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::workbench
