#include "cli/commands/flow_subcommand.hpp"

#include <string_view>

#include "flows/running/flow_runner.hpp"
#include "platform/foundation/random_id.hpp"
#include "platform/foundation/unicode.hpp"
#include "runtime/environment/command_environment.hpp"
#include "runtime/output/exit_code.hpp"
#include "runtime/output/output_sink.hpp"
#include "runtime/output/quorbel_output.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kFlowCommandName = "flow";
constexpr std::string_view kFlowAbstract =
    "Run a declarative multi-step semantic flow (open -> act -> verify -> diff) and emit a replayable trace.";
constexpr std::string_view kFlowSpecPathHelp = "Path to a JSON flow specification file.";
constexpr std::string_view kFlowFormatHelp = "Output format: json (default), agent-brief, or markdown.";
constexpr std::string_view kFlowPrettyHelp = "Pretty-print JSON output.";
constexpr std::string_view kFlowUnavailable = "flow unavailable: ";
constexpr std::string_view kFlowProfilePrefix = "flow-";

std::string traceText(const FlowTrace& trace, const std::string& format, bool pretty) {
  const std::string lowered = foundation::toLowerCase(format);
  if (lowered == "agent-brief") return trace.formatAgentBrief() + "\n";
  if (lowered == "markdown") return trace.formatMarkdown() + "\n";
  return QuorbelOutput::json(trace, pretty);
}

int exitStatus(FlowStatus status) {
  switch (status) {
    case FlowStatus::pass: return rawValue(ExitCode::pass);
    case FlowStatus::fail: return rawValue(ExitCode::quorbelFailed);
    case FlowStatus::unavailable: break;
  }
  return rawValue(ExitCode::couldNotVerify);
}

}  // namespace

std::string_view QuorbelUITool::Flow::commandName() const { return kFlowCommandName; }
std::string_view QuorbelUITool::Flow::abstract() const { return kFlowAbstract; }

void QuorbelUITool::Flow::declare(CommandDeclaration& declaration) {
  declaration.argument("specPath", specPath, kFlowSpecPathHelp);
  declaration.option("--format", format, kFlowFormatHelp);
  declaration.flag("--pretty", pretty, kFlowPrettyHelp);
}

int QuorbelUITool::Flow::run() {
  FlowSpec spec;
  try {
    spec = FlowSpec::readFile(specPath);
  } catch (const std::exception& error) {
    writeToStandardError(std::string(kFlowUnavailable) + error.what() + "\n");
    return rawValue(ExitCode::couldNotVerify);
  }
  const CommandEnvironment environment = CommandEnvironment::standard(".");
  const FlowTrace trace =
      FlowRunner::run(spec, environment, std::string(kFlowProfilePrefix) + foundation::randomUuid());
  writeToStandardOutput(traceText(trace, format, pretty));
  return exitStatus(trace.status);
}

}  // namespace quorbelui::cli
