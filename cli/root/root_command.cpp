#include "cli/commands/root_command.hpp"

#include <string_view>

#include "runtime/output/release_version.hpp"
#include "cli/commands/appkit_subcommand.hpp"
#include "cli/commands/baseline_subcommand.hpp"
#include "cli/commands/capture_subcommand.hpp"
#include "cli/commands/check_subcommand.hpp"
#include "cli/commands/daemon_subcommand.hpp"
#include "cli/commands/explore_subcommand.hpp"
#include "cli/commands/flow_subcommand.hpp"
#include "cli/commands/init_subcommand.hpp"
#include "cli/commands/inspect_subcommand.hpp"
#include "cli/commands/judge_subcommand.hpp"
#include "cli/commands/live_subcommand.hpp"
#include "cli/commands/mcp_subcommand.hpp"
#include "cli/commands/plugin_subcommand.hpp"
#include "cli/commands/record_subcommand.hpp"
#include "cli/commands/scenario_subcommands.hpp"
#include "cli/commands/simulator_subcommand.hpp"
#include "cli/commands/sweep_subcommand.hpp"
#include "cli/commands/web_subcommand.hpp"
#include "cli/commands/discover_subcommand.hpp"
#include "cli/commands/visualize_subcommand.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kRootCommandName = "quorbelui";
constexpr std::string_view kRootAbstract = "Verify SwiftUI scenarios and print a quorbel an agent can parse.";
constexpr std::string_view kRootDiscussion =
    "Every command writes one complete JSON document to stdout and nothing\n"
    "else; diagnostics go to stderr. Exit codes are three-valued:\n"
    "\n"
    "  0  the quorbel passed, or the query succeeded\n"
    "  1  a quorbel was produced and it FAILED \u2014 the UI is wrong\n"
    "  2  no quorbel could be produced \u2014 says nothing about the UI\n"
    "\n"
    "The distinction between 1 and 2 is deliberate. A tool that reports\n"
    "\"not passing\" for both an incorrect layout and an unreadable\n"
    "scenario forces callers to treat infrastructure faults as product\n"
    "defects.";
constexpr std::string_view kRootDefaultSubcommand = "list";

}  // namespace

const RootConfiguration& QuorbelUITool::configuration() {
  static const RootConfiguration configuration{std::string(kRootCommandName), std::string(kRootAbstract),
                                               std::string(kRootDiscussion), ReleaseVersion::display(),
                                               std::string(kRootDefaultSubcommand)};
  return configuration;
}

std::vector<std::unique_ptr<Subcommand>> QuorbelUITool::subcommands() {
  std::vector<std::unique_ptr<Subcommand>> catalogue;
  catalogue.push_back(std::make_unique<List>());
  catalogue.push_back(std::make_unique<Render>());
  catalogue.push_back(std::make_unique<Actions>());
  catalogue.push_back(std::make_unique<Act>());
  catalogue.push_back(std::make_unique<Verify>());
  catalogue.push_back(std::make_unique<Judge>());
  catalogue.push_back(std::make_unique<Visualize>());
  catalogue.push_back(std::make_unique<Baseline>());
  catalogue.push_back(std::make_unique<SweepRun>());
  catalogue.push_back(std::make_unique<Discover>());
  catalogue.push_back(std::make_unique<Explore>());
  catalogue.push_back(std::make_unique<Inspect>());
  catalogue.push_back(std::make_unique<Capture>());
  catalogue.push_back(std::make_unique<AppKit>());
  catalogue.push_back(std::make_unique<Live>());
  catalogue.push_back(std::make_unique<Simulator>());
  catalogue.push_back(std::make_unique<Web>());
  catalogue.push_back(std::make_unique<Flow>());
  catalogue.push_back(std::make_unique<Record>());
  catalogue.push_back(std::make_unique<Check>());
  catalogue.push_back(std::make_unique<Init>());
  catalogue.push_back(std::make_unique<Daemon>());
  catalogue.push_back(std::make_unique<MCP>());
  catalogue.push_back(std::make_unique<Plugin>());
  return catalogue;
}

int QuorbelUITool::parseAndRun(const std::vector<std::string>& arguments) {
  return cli::parseAndRun(configuration(), subcommands(), arguments);
}

int QuorbelUITool::main(int argc, const char* const* argv) {
  std::vector<std::string> arguments;
  for (int index = 1; index < argc; ++index) arguments.emplace_back(argv[index]);
  return parseAndRun(arguments);
}

}  // namespace quorbelui::cli
