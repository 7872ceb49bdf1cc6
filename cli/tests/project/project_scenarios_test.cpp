#include "cli/project/project_scenarios.hpp"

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

  // A folder named config.json is no configuration.
  fs::create_directories(scratch / "lone/.quorbelui/config.json");
  EXPECT_EQ(ProjectScenarios::findProjectRoot(scratch / "lone"), std::nullopt);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
