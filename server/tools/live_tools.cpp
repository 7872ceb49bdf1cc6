#include "server/tools/live_tools.hpp"

#include <array>
#include <limits>

#include "server/tools/argument_kinds.hpp"

namespace quorbelui::cli {
namespace {

const std::vector<MCPArgumentRow> kLiveArguments{
    {"pid", "integer", "Positive process ID of a running app; use pid or app."},
    {"app", "string", "App bundle to launch as a fixture, then terminate; use app or pid."},
    {"surface", "string", "AX surface: window:0, toolbar:0 (the window's toolbar), menubar or extras."},
    {"path", "string", "Structural path returned by live_inspect, vision node ID, or 'x,y' window coordinates."},
    {"action", "string",
     "Native verb: press, click, double-click, right-click, type, set-value, key, drag, hover, click-and-type or AX "
     "action."},
    {"value", "string", "Text, key chord, or drag destination x,y as appropriate."},
    {"expect_text", "string", "Text that must be observed after acting; mismatch is a FAIL quorbel."},
    {"timeout", "number", "Observation deadline in seconds, positive and at most 60."},
    {"detail", "string",
     "Response size: summary (default: no tree, first findings plus counts per rule), delta (no tree) or full."},
    {"max_findings", "integer", "Cap on findings returned in full; the rest are counted by rule."},
    {"output_path", "string", "Optional absolute file path where captured PNG should be written."},
    {"baseline_path", "string", "Optional absolute PNG path to compare captured pixels against."},
    {"target_text", "string", "Vision OCR text target inside the captured window."},
    {"include_rectangles", "boolean", "Also detect rectangular UI regions via Vision alongside OCR text."},
    {"activate", "boolean",
     "Explicitly activate target app before pixel input (for Citrix/VDI viewers that ignore background clicks)."},
    {"script", "string", "AppleScript or JXA source code executed via stdin over /usr/bin/osascript."},
    {"language", "string", "Script language for live_script: 'applescript' (default) or 'jxa'."},
    {"allow_menu_activate", "boolean",
     "Override DO-029 refusal when running 'activate' against a target with an open popup AXMenu."},
};

const std::vector<MCPArgumentRow> kQueryArguments{
    {"target", "string", "Label or structural path of the list/table/outline to read."},
    {"navigate", "string", "Element name to press first, e.g. a toolbar tab; found on navigate_surface."},
    {"navigate_surface", "string", "Surface holding navigate (default: surface), e.g. toolbar:0."},
};

constexpr std::array<MCPToolText, 8> kLiveTools{{
    {12, "live_query",
     "Read the rows of a named list in a running macOS app, optionally after pressing a navigation element. State is "
     "rows, empty (list found, no rows) or couldNotObserve (list not found or ambiguous); never conflated."},
    {13, "live_inspect", "Read a real running macOS application's accessibility tree."},
    {14, "live_verify", "Judge a real application's current tree and optional expected text."},
    {15, "live_act",
     "Target one app, act, settle and return observed changes with a cited quorbel. Input delivery alone does not "
     "prove the expected outcome."},
    {16, "live_capture",
     "Capture a single target macOS window (window-only, never full-screen) to PNG, returning its path, dimensions, "
     "SHA-256 and optional pixel diff against baseline_path."},
    {17, "live_vision_inspect",
     "Inspect pixel-only or non-AX macOS windows (Citrix VDI, Metal/OpenGL canvases, remote desktops) using Apple "
     "Vision OCR + rectangle detection to emit a SemanticNode tree."},
    {18, "live_vision_act",
     "Drive pixel-only or non-AX macOS windows by Vision OCR target_text, vision node ID, or window-bounded x,y "
     "coordinates, settling via repeated Vision OCR and pixel diff."},
    {19, "live_script",
     "Execute bounded, secret-scrubbed AppleScript or JXA workflows over stdin with DO-029 menu-tracking and "
     "lock-screen safety guards, plus optional post-script expect_text verification."},
}};

std::vector<std::string> requiredLiveArguments(std::string_view name) {
  if (name == "live_query") return {"target"};
  if (name == "live_act") return {"path", "action"};
  if (name == "live_vision_act") return {"action"};
  if (name == "live_script") return {"script"};
  return {};
}

std::vector<MCPCatalogueEntry> liveTools() {
  std::vector<MCPCatalogueEntry> tools;
  for (const MCPToolText& text : kLiveTools) {
    const auto& rows = text.name == "live_query" ? joinedRows({kLiveArguments, kQueryArguments}) : kLiveArguments;
    tools.push_back({text.number, MCPTool(std::string(text.name), std::string(text.description),
                                          schemaOf(rows, requiredLiveArguments(text.name)))});
  }
  return tools;
}

std::optional<std::string> liveMethod(std::string_view toolName) { return sameNameMethod(kLiveTools, toolName); }

// A pid fits a signed 32-bit integer; a finding cap is a signed 64-bit one.
constexpr std::int64_t kPidLowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kPidHighest = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kInt64Lowest = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kInt64Highest = std::numeric_limits<std::int64_t>::max();

}  // namespace

const MCPToolGroup& liveToolGroup() {
  static const MCPToolGroup group{liveTools, liveMethod};
  return group;
}

LiveRequest liveRequestFromArguments(const MCPArguments& arguments) {
  LiveRequest request;
  std::optional<std::int64_t> pid = integerArgument(arguments, "pid", kPidLowest, kPidHighest);
  if (pid) request.pid = static_cast<std::int32_t>(*pid);
  request.timeout = numberArgument(arguments, "timeout").value_or(request.timeout);
  request.app = stringArgument(arguments, "app");
  request.surface = stringArgument(arguments, "surface").value_or(request.surface);
  request.path = stringArgument(arguments, "path");
  request.action = stringArgument(arguments, "action");
  request.value = stringArgument(arguments, "value");
  request.expectText = stringArgument(arguments, "expect_text");
  request.detail = stringArgument(arguments, "detail");
  request.target = stringArgument(arguments, "target");
  request.navigate = stringArgument(arguments, "navigate");
  request.navigateSurface = stringArgument(arguments, "navigate_surface");
  request.outputPath = stringArgument(arguments, "output_path");
  request.baselinePath = stringArgument(arguments, "baseline_path");
  request.targetText = stringArgument(arguments, "target_text");
  request.script = stringArgument(arguments, "script");
  request.language = stringArgument(arguments, "language");
  request.maxFindings = integerArgument(arguments, "max_findings", kInt64Lowest, kInt64Highest);
  request.includeRectangles = boolArgument(arguments, "include_rectangles");
  request.activate = boolArgument(arguments, "activate");
  request.allowMenuActivate = boolArgument(arguments, "allow_menu_activate");
  return request;
}

}  // namespace quorbelui::cli
