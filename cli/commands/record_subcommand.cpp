#include "cli/commands/record_subcommand.hpp"

#include <filesystem>
#include <string_view>

#include "runtime/output/exit_code.hpp"
#include "runtime/output/output_sink.hpp"
#include "runtime/output/quorbel_output.hpp"
#include "flows/recording/flow_live_recording.hpp"
#include "flows/recording/flow_recorder.hpp"
#include "project/reports/report_file.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kRecordCommandName = "record";
constexpr std::string_view kRecordAbstract =
    "Record or compile interactive actions into a declarative `quorbelui flow` JSON spec.";
constexpr std::string_view kRecordNameHelp = "Flow name (default: recorded-flow).";
constexpr std::string_view kRecordScenarioHelp = "SwiftUI scenario name for in-process flow recording.";
constexpr std::string_view kRecordURLHelp = "Web URL for browser flow recording.";
constexpr std::string_view kRecordActionHelp =
    "Recorded action step (repeatable): verify, diff, open:<target>, or <verb>:<node>[=<text>].";
constexpr std::string_view kRecordExpectTextHelp = "Optional expected text assertion for the final verify step.";
constexpr std::string_view kRecordOutHelp = "Write the recorded FlowSpec JSON to this file path.";
constexpr std::string_view kRecordProjectHelp =
    "Project root for saving .quorbelui/flows/<name>.json when --out is omitted.";
constexpr std::string_view kRecordLiveHelp = "Observe live browser (--url) or macOS app (--app) interactions.";
constexpr std::string_view kRecordAppHelp = "Running macOS app name or bundle ID for --live recording.";
constexpr std::string_view kRecordDurationHelp = "Observation window in seconds for --live recording (default: 5).";
constexpr std::string_view kRecordPrettyHelp = "Pretty-print JSON output.";

}  // namespace

std::string_view QuorbelUITool::Record::commandName() const { return kRecordCommandName; }
std::string_view QuorbelUITool::Record::abstract() const { return kRecordAbstract; }

void QuorbelUITool::Record::declare(CommandDeclaration& declaration) {
  declaration.option("--name", name, kRecordNameHelp);
  declaration.option("--scenario", scenario, kRecordScenarioHelp);
  declaration.option("--url", url, kRecordURLHelp);
  declaration.repeatedOption("--action", action, kRecordActionHelp);
  declaration.option("--expect-text", expectText, kRecordExpectTextHelp);
  declaration.option("--out", out, kRecordOutHelp);
  declaration.option("--project", project, kRecordProjectHelp);
  declaration.flag("--live", live, kRecordLiveHelp);
  declaration.option("--app", app, kRecordAppHelp);
  declaration.option("--duration", duration, kRecordDurationHelp);
  declaration.flag("--pretty", pretty, kRecordPrettyHelp);
}

int QuorbelUITool::Record::run() {
  const FlowSpec spec =
      live ? FlowRecorder::recordLive(name, url, app, duration, action, expectText,
                                      [](const std::string& line) { writeToStandardError(line + "\n"); })
           : FlowRecorder::buildSpec(name, scenario, url, action, expectText);
  std::optional<std::string> file = out;
  if (!file && (live || project))
    file = FlowRecorder::defaultOutputPath(spec.name, project ? std::filesystem::path(*project) : ".").string();
  const std::string document = QuorbelOutput::json(spec, pretty || file.has_value());
  if (file) CheckReportFormatter::writeReport(document, *file);
  writeToStandardOutput(document);
  return rawValue(ExitCode::pass);
}

}  // namespace quorbelui::cli
