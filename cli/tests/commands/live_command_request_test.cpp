#include "cli/commands/live_subcommand.hpp"

#include <gtest/gtest.h>

#include "server/daemon/quorbel_daemon.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

TEST(LiveCommandRequest, TheLiveCommandCarriesItsOptionsUncheckedAndFlagsOnlyWhenGiven) {
  QuorbelUITool::Live command;
  command.operation = "vision-inspect";
  command.pid = 123;
  DaemonRequest request = command.request();
  EXPECT_EQ(request.method, "live_vision_inspect");
  EXPECT_EQ(QuorbelDaemon::encode(request),
            R"({"live":{"pid":123,"surface":"window:0","timeout":5},"method":"live_vision_inspect"})"
            "\n");
  command.operation = "inspect";
  command.includeRectangles = true;
  command.allowMenuActivate = true;
  command.maxFindings = -4;
  command.script = "x";
  request = command.request();
  EXPECT_EQ(request.method, "live_inspect");
  EXPECT_EQ(request.live->includeRectangles, true);
  EXPECT_EQ(request.live->activate, std::nullopt);
  EXPECT_EQ(request.live->allowMenuActivate, true);
  EXPECT_EQ(request.live->maxFindings, -4);
  EXPECT_EQ(request.live->script, "x");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
