#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/commands/root_command.hpp"
#include "cli/commands/explore_subcommand.hpp"
#include "cli/commands/flow_subcommand.hpp"
#include "cli/commands/record_subcommand.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

TEST(FlowSubcommands, TakeTheirPlacesInTheCatalogueWithTheirTexts) {
  std::vector<std::string> names;
  for (const auto& subcommand : QuorbelUITool::subcommands()) names.emplace_back(subcommand->commandName());
  const auto after = [&](const std::string& name) {
    for (std::size_t i = 0; i + 1 < names.size(); ++i)
      if (names[i] == name) return names[i + 1];
    return std::string();
  };
  EXPECT_EQ(after("discover"), "explore");
  EXPECT_EQ(after("web"), "flow");
  EXPECT_EQ(after("flow"), "record");

  QuorbelUITool::Explore explore;
  EXPECT_EQ(explore.discussion().size(), 445u);
  EXPECT_EQ(explore.text, "Sample text");
  EXPECT_EQ(explore.sliderValue, 0.5);
  QuorbelUITool::Record record;
  EXPECT_EQ(record.name, "recorded-flow");
  EXPECT_EQ(record.duration, 5);
  EXPECT_TRUE(QuorbelUITool::Flow().discussion().empty());
  EXPECT_EQ(QuorbelUITool::Flow().format, "json");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
