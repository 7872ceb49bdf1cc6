#include "cli/commands/live_subcommand.hpp"

#include <algorithm>

#include "cli/daemon/quorbel_daemon.hpp"
#include "cli/live/print_daemon_response.hpp"
#include "cli/runtime/command_environment.hpp"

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

using namespace live_subcommand_texts;

const std::vector<std::string_view>& QuorbelUITool::Live::operations() {
  static const std::vector<std::string_view> names{"inspect", "verify",         "act",       "query", "capture",
                                                   "script",  "vision-inspect", "vision-act"};
  return names;
}

std::string_view QuorbelUITool::Live::commandName() const { return kLiveCommandName; }
std::string_view QuorbelUITool::Live::abstract() const { return kLiveAbstract; }

void QuorbelUITool::Live::declare(CommandDeclaration& declaration) {
  declaration.argument("operation", operation, kNoHelp);
  declaration.integerOption("--pid", pid, kNoHelp);
  declaration.option("--app", app, kNoHelp);
  declaration.option("--surface", surface, kNoHelp);
  declaration.option("--path", path, kNoHelp);
  declaration.option("--action", action, kNoHelp);
  declaration.option("--value", value, kNoHelp);
  declaration.option("--expect-text", expectText, kNoHelp);
  declaration.option("--timeout", timeout, kNoHelp);
  declaration.option("--detail", detail, kDetailHelp);
  declaration.integerOption("--max-findings", maxFindings, kNoHelp);
  declaration.option("--target", target, kTargetHelp);
  declaration.option("--navigate", navigate, kNavigateHelp);
  declaration.option("--navigate-surface", navigateSurface, kNavigateSurfaceHelp);
  declaration.option("--output-path", outputPath, kOutputPathHelp);
  declaration.option("--baseline-path", baselinePath, kBaselinePathHelp);
  declaration.option("--target-text", targetText, kTargetTextHelp);
  declaration.flag("--include-rectangles", includeRectangles, kIncludeRectanglesHelp);
  declaration.flag("--activate", activate, kActivateHelp);
  declaration.option("--script", script, kScriptHelp);
  declaration.option("--language", language, kLanguageHelp);
  declaration.flag("--allow-menu-activate", allowMenuActivate, kAllowMenuActivateHelp);
  declaration.flag("--pretty", pretty, kNoHelp);
}

void QuorbelUITool::Live::validate() {
  const std::vector<std::string_view>& names = operations();
  if (std::find(names.begin(), names.end(), operation) == names.end())
    throw ValidationError::invalidValue("The value '" + operation + "' is invalid for '<operation>'");
}

DaemonRequest QuorbelUITool::Live::request() const {
  std::string method = std::string(kMethodPrefix) + operation;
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
                   maxFindings ? std::optional<std::int64_t>(*maxFindings) : std::nullopt,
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
