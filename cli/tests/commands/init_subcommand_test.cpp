#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/commands/init_subcommand.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

TEST(InitProjectRoot, AbsoluteStandardisedAndNeverSearchedUpward) {
  const std::filesystem::path here = std::filesystem::current_path();
  const std::vector<std::pair<std::optional<std::string>, std::filesystem::path>> cases{
      {std::nullopt, here}, {"", here}, {"a/../b/./c/", here / "b/c"}, {"/x/y/", "/x/y"}, {"/x/../", "/"}, {"/", "/"},
  };
  for (const auto& [project, root] : cases) EXPECT_EQ(initProjectRoot(project), root) << project.value_or("<none>");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
