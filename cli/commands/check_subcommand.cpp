#include "cli/commands/check_subcommand.hpp"

#include <filesystem>
#include <string_view>
#include <vector>

#include "cli/commands/check_command.hpp"
#include "cli/commands/init_subcommand.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kCheckCommandName = "check";
constexpr std::string_view kCheckAbstract = "Verify this project's declared real targets; never substitutes demos.";
constexpr std::string_view kCheckNoHelp = "";
constexpr std::string_view kCheckFormatHelp = "Output format: json, sarif, junit, github, or markdown.";
constexpr std::string_view kCheckFilterHelp = "Run only declared checks whose name contains this substring.";
constexpr std::string_view kCheckOutputHelp = "Write the formatted report to this path while keeping JSON on stdout.";
constexpr std::string_view kCheckSarifHelp = "Write a SARIF 2.1.0 report to this path in the same check pass.";
constexpr std::string_view kCheckJUnitHelp = "Write a JUnit XML report to this path in the same check pass.";
constexpr std::string_view kCheckMatrixHelp =
    "Expand checks across the deterministic 4-viewport Light/Dark matrix (G-020).";
constexpr std::string_view kCheckPresetHelp =
    "Matrix preset when --matrix is enabled: four-viewport (default), appearance, or full.";
constexpr std::string_view kCheckWatchHelp =
    "Watch project sources and .quorbelui/checks.json, re-running checks on change.";
constexpr std::string_view kCheckIntervalHelp = "Poll interval in seconds for --watch (minimum 0.1).";
constexpr std::string_view kCheckCyclesHelp = "Stop --watch after this many check cycles (0 = run until interrupted).";

std::vector<std::string_view> formatNames() {
  std::vector<std::string_view> names;
  for (CheckReportFormat format : allCheckReportFormats) names.push_back(rawValue(format));
  return names;
}

std::vector<std::string_view> presetNames() {
  std::vector<std::string_view> names;
  for (CheckMatrixPreset preset : allCheckMatrixPresets) names.push_back(rawValue(preset));
  return names;
}

}  // namespace

std::string_view QuorbelUITool::Check::commandName() const { return kCheckCommandName; }
std::string_view QuorbelUITool::Check::abstract() const { return kCheckAbstract; }

void QuorbelUITool::Check::declare(CommandDeclaration& declaration) {
  declaration.option("--project", project, kCheckNoHelp);
  declaration.choiceOption("--format", format, formatNames(), kCheckFormatHelp);
  declaration.option("--filter", filter, kCheckFilterHelp);
  declaration.option("--output", output, kCheckOutputHelp);
  declaration.option("--sarif-out", sarifOut, kCheckSarifHelp);
  declaration.option("--junit-out", junitOut, kCheckJUnitHelp);
  declaration.flag("--matrix", matrix, kCheckMatrixHelp);
  declaration.choiceOption("--matrix-preset", matrixPreset, presetNames(), kCheckPresetHelp);
  declaration.flag("--watch", watch, kCheckWatchHelp);
  declaration.option("--watch-interval", watchInterval, kCheckIntervalHelp);
  declaration.integerOption("--watch-max-cycles", watchMaxCycles, kCheckCyclesHelp);
  declaration.flag("--pretty", pretty, kCheckNoHelp);
}

int QuorbelUITool::Check::run() {
  CheckCommand command;
  command.root = initProjectRoot(project);
  command.format = checkReportFormatFromText(format).value_or(CheckReportFormat::json);
  command.filter = filter;
  command.output = output;
  command.sarifOut = sarifOut;
  command.junitOut = junitOut;
  if (matrix) command.matrixPreset = checkMatrixPresetFromText(matrixPreset);
  command.watch = watch;
  command.watchInterval = watchInterval;
  command.watchMaxCycles = watchMaxCycles;
  command.pretty = pretty;
  return command.run();
}

}  // namespace quorbelui::cli
