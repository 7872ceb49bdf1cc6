#include "cli/commands/live_subcommand.hpp"

#include <algorithm>

#include "server/daemon/quorbel_daemon.hpp"
#include "server/daemon/print_daemon_response.hpp"
#include "runtime/environment/command_environment.hpp"

namespace quorbelui::cli {
namespace live_subcommand_texts {

constexpr std::string_view kLiveCommandName = "live";
constexpr std::string_view kLiveAbstract =
    "Inspect, verify, capture, Vision-drive, AppleScript, or act on real macOS apps.";
constexpr std::string_view kDetailHelp = "summary (default), delta or full; summary drops the tree and caps findings.";
constexpr std::string_view kTargetHelp = "query: label or structural path of the list to read.";
constexpr std::string_view kNavigateHelp = "query: element name to press first (e.g. a toolbar tab).";
constexpr std::string_view kNavigateSurfaceHelp = "query: surface holding --navigate (default: --surface).";
constexpr std::string_view kOutputPathHelp = "Destination PNG path for capture.";
constexpr std::string_view kBaselinePathHelp = "Baseline PNG path for capture comparison.";
constexpr std::string_view kTargetTextHelp = "Vision OCR text target for vision-act.";
constexpr std::string_view kIncludeRectanglesHelp = "Detect Vision rectangles alongside OCR text.";
constexpr std::string_view kActivateHelp = "Activate target app before vision-act (for Citrix/VDI viewers).";
constexpr std::string_view kScriptHelp = "AppleScript or JXA code for live script.";
constexpr std::string_view kLanguageHelp = "Script language: applescript (default) or jxa.";
constexpr std::string_view kAllowMenuActivateHelp = "Allow activate even when a popup AXMenu is open.";
constexpr std::string_view kNoHelp = "";
constexpr std::string_view kMethodPrefix = "live_";

}  // namespace live_subcommand_texts


const std::vector<std::string_view>& QuorbelUITool::Live::operations() {
  static const std::vector<std::string_view> names{"inspect", "verify",         "act",       "query", "capture",
                                                   "script",  "vision-inspect", "vision-act"};
  return names;
}

std::string_view QuorbelUITool::Live::commandName() const { return live_subcommand_texts::kLiveCommandName; }
std::string_view QuorbelUITool::Live::abstract() const { return live_subcommand_texts::kLiveAbstract; }

void QuorbelUITool::Live::declare(CommandDeclaration& declaration) {
  declaration.argument("operation", operation, live_subcommand_texts::kNoHelp);
  declaration.integerOption("--pid", pid, live_subcommand_texts::kNoHelp);
  declaration.option("--app", app, live_subcommand_texts::kNoHelp);
  declaration.option("--surface", surface, live_subcommand_texts::kNoHelp);
  declaration.option("--path", path, live_subcommand_texts::kNoHelp);
  declaration.option("--action", action, live_subcommand_texts::kNoHelp);
  declaration.option("--value", value, live_subcommand_texts::kNoHelp);
  declaration.option("--expect-text", expectText, live_subcommand_texts::kNoHelp);
  declaration.option("--timeout", timeout, live_subcommand_texts::kNoHelp);
  declaration.option("--detail", detail, live_subcommand_texts::kDetailHelp);
  declaration.integerOption("--max-findings", maxFindings, live_subcommand_texts::kNoHelp);
  declaration.option("--target", target, live_subcommand_texts::kTargetHelp);
  declaration.option("--navigate", navigate, live_subcommand_texts::kNavigateHelp);
  declaration.option("--navigate-surface", navigateSurface, live_subcommand_texts::kNavigateSurfaceHelp);
  declaration.option("--output-path", outputPath, live_subcommand_texts::kOutputPathHelp);
  declaration.option("--baseline-path", baselinePath, live_subcommand_texts::kBaselinePathHelp);
  declaration.option("--target-text", targetText, live_subcommand_texts::kTargetTextHelp);
  declaration.flag("--include-rectangles", includeRectangles, live_subcommand_texts::kIncludeRectanglesHelp);
  declaration.flag("--activate", activate, live_subcommand_texts::kActivateHelp);
  declaration.option("--script", script, live_subcommand_texts::kScriptHelp);
  declaration.option("--language", language, live_subcommand_texts::kLanguageHelp);
  declaration.flag("--allow-menu-activate", allowMenuActivate, live_subcommand_texts::kAllowMenuActivateHelp);
  declaration.flag("--pretty", pretty, live_subcommand_texts::kNoHelp);
}

void QuorbelUITool::Live::validate() {
  const std::vector<std::string_view>& names = operations();
  if (std::find(names.begin(), names.end(), operation) == names.end())
    throw ValidationError::invalidValue("The value '" + operation + "' is invalid for '<operation>'");
}

DaemonRequest QuorbelUITool::Live::request() const {
  std::string method = std::string(live_subcommand_texts::kMethodPrefix) + operation;
  std::replace(method.begin(), method.end(), '-', '_');
  auto given = [](bool flag) { return flag ? std::optional<bool>(true) : std::nullopt; };
  LiveRequest live{pid,
                   app,
                   surface,
                   path,
                   action,
                   value,
                   expectText,
                   timeout,
                   detail,
                   maxFindings,
                   target,
                   navigate,
                   navigateSurface,
                   outputPath,
                   baselinePath,
                   targetText,
                   given(includeRectangles),
                   given(activate),
                   script,
                   language,
                   given(allowMenuActivate)};
  DaemonRequest request{.method = std::move(method)};
  request.live = std::move(live);
  return request;
}

int QuorbelUITool::Live::run() {
  CommandEnvironment environment = CommandEnvironment::standard(".");
  DaemonResponse response = QuorbelDaemon::handle(request(), environment.engine(), DaemonPixelPlaces{});
  return rawValue(printDaemonResponse(response, environment.output(), pretty));
}

}  // namespace quorbelui::cli
