#include "cli/commands/mcp_subcommand.hpp"

#include "cli/commands/mcp_command.hpp"
#include "runtime/environment/command_environment.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kMcpCommandName = "mcp";
constexpr std::string_view kMcpAbstract = "Serve the MCP tool catalog over stdio.";
constexpr std::string_view kMcpDiscussion =
    "Reads newline-delimited JSON-RPC on stdin and writes replies to\n"
    "stdout, which is what an MCP client speaks. Diagnostics go to\n"
    "stderr — anything else printed to stdout would corrupt the\n"
    "protocol stream.\n"
    "\n"
    "Every tool routes into the same method surface the CLI and the\n"
    "socket daemon use, so the three cannot disagree about what\n"
    "`verify` means.";

}  // namespace

std::string_view QuorbelUITool::MCP::commandName() const { return kMcpCommandName; }
std::string_view QuorbelUITool::MCP::abstract() const { return kMcpAbstract; }
std::string_view QuorbelUITool::MCP::discussion() const { return kMcpDiscussion; }

void QuorbelUITool::MCP::declare(CommandDeclaration&) {}

int QuorbelUITool::MCP::run() { return rawValue(MCPCommand{}.run(CommandEnvironment::standard("."))); }

}  // namespace quorbelui::cli
