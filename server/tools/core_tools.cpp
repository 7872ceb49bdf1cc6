#include "server/tools/core_tools.hpp"

#include <array>

#include "server/vocabulary/daemon_action.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kListScenariosTool = "list_scenarios";
constexpr std::string_view kListMethod = "list";
constexpr std::array<std::string_view, 7> kSameNameTools{"render", "verify", "focus",        "actions",
                                                         "act",    "sweep",  "baseline_diff"};

constexpr MCPArgumentRow kScenario{"scenario", "string", "Scenario name, as returned by list_scenarios."};

constexpr std::string_view kListScenarios =
    "Every registered scenario. The stock catalog contains demo fixtures; configure a project runner for your own "
    "scenarios. Live and web tools target real products directly.";
constexpr std::string_view kRender =
    "Render a scenario and return its semantic tree in the compact wire form (parallel arrays + parent index, "
    "interned strings). Sets truncated:true when the tree was cut to fit.";
constexpr MCPArgumentRow kRenderPixels{
    "pixels", "boolean",
    "Also capture the rendered pixels. Returns the image's PATH plus its dimensions and content hash — never the "
    "bytes, which would cost more than every other field combined. Open the path only when the semantic tree cannot "
    "answer the question (colour, gradient, shadow, glyph rendering)."};
constexpr std::string_view kVerify =
    "Render a scenario and judge it. Returns a quorbel whose every finding cites a rule and a node id. A FAILING "
    "quorbel is a SUCCESSFUL call — isError is set only when no quorbel could be produced at all.";
constexpr MCPArgumentRow kBaseline{"baseline", "boolean", "Also compare against the recorded baseline."};
constexpr MCPArgumentRow kCrossValidate{
    "cross_validate", "boolean",
    "Also reconcile the in-process tree against the platform's accessibility tree — an independent channel that "
    "catches a probe misreporting what it renders. Needs a windowed session and an Accessibility grant; when it "
    "cannot run, the quorbel carries a cross-validation-skipped warning rather than passing more quietly."};
constexpr std::string_view kFocus =
    "Return the subtree rooted at one node. The follow-up to a tree that came back with truncated:true — name the "
    "node you want and get its full contents, instead of re-rendering the whole screen at a bigger budget. node_path "
    "is a structuralPath or a probe id, exactly as render publishes and every finding cites.";
constexpr MCPArgumentRow kNodePath{"node_path", "string",
                                   "structuralPath (e.g. root/container[0]/text[2]) or probe id of the node to "
                                   "expand."};
constexpr std::string_view kActions =
    "List which probes in a scenario accept an act, and which verbs each one accepts. Call this BEFORE act: a node's "
    "role says what it IS, not what this tool can DRIVE — a probe can be role 'toggle' with no binding behind it, and "
    "acting on one is refused. Returns probe id -> accepted verbs; a probe absent from the map is not actionable.";
constexpr std::string_view kAct =
    "Act on a probed control and observe what changed: capture, act, settle, capture, diff, lint — one call. Returns "
    "the DELTA (what appeared, vanished, moved or changed) plus a quorbel, not the whole tree; pass include_tree:true "
    "when you need the full after-tree. 'settled' reports whether the UI went quiet before the deadline, which is a "
    "separate claim from whether it passed.";
constexpr std::string_view kActionPrefix = "One of: ";
constexpr MCPArgumentRow kProbe{"probe", "string", "Probe id to act on, as it appears in a rendered tree."};
constexpr MCPArgumentRow kText{"text", "string", "Text to type. Required by setText."};
constexpr MCPArgumentRow kValue{"value", "number", "Value to set. Required by setSlider."};
constexpr MCPArgumentRow kIncludeTree{"include_tree", "boolean",
                                      "Also return the whole after-tree, not just the delta."};
constexpr std::string_view kSweep =
    "Render a scenario across a variant matrix; one quorbel per cell plus a rule × variant grid. A cell that could "
    "not render is reported as unmeasured and makes the whole sweep not-clean.";
constexpr std::string_view kBaselineDiff =
    "Findings describing how a scenario has drifted from its recorded baseline. Writes nothing.";

// "One of: tap, toggle, setText, setSlider."
std::string actionDescription() {
  std::string text(kActionPrefix);
  for (std::size_t i = 0; i < DaemonAction::kinds.size(); ++i) {
    if (i > 0) text += ", ";
    text += DaemonAction::kinds[i];
  }
  return text + ".";
}

std::vector<MCPCatalogueEntry> coreTools() {
  const std::string action = actionDescription();
  std::vector<MCPCatalogueEntry> tools;
  tools.push_back({1, MCPTool(std::string(kListScenariosTool), std::string(kListScenarios), schemaOf({}))});
  tools.push_back({2, MCPTool("render", std::string(kRender), schemaOf({kScenario, kRenderPixels}, {"scenario"}))});
  tools.push_back(
      {3, MCPTool("verify", std::string(kVerify), schemaOf({kScenario, kBaseline, kCrossValidate}, {"scenario"}))});
  tools.push_back(
      {4, MCPTool("focus", std::string(kFocus), schemaOf({kScenario, kNodePath}, {"scenario", "node_path"}))});
  tools.push_back({5, MCPTool("actions", std::string(kActions), schemaOf({kScenario}, {"scenario"}))});
  tools.push_back({6, MCPTool("act", std::string(kAct),
                              schemaOf({kScenario, {"action", "string", action}, kProbe, kText, kValue, kIncludeTree},
                                       {"scenario", "action", "probe"}))});
  tools.push_back({7, MCPTool("sweep", std::string(kSweep), schemaOf({kScenario}, {"scenario"}))});
  tools.push_back({11, MCPTool("baseline_diff", std::string(kBaselineDiff), schemaOf({kScenario}, {"scenario"}))});
  return tools;
}

std::optional<std::string> coreMethod(std::string_view toolName) {
  if (toolName == kListScenariosTool) return std::string(kListMethod);
  return sameNameMethod(kSameNameTools, toolName);
}

}  // namespace

const MCPToolGroup& coreToolGroup() {
  static const MCPToolGroup group{coreTools, coreMethod};
  return group;
}

}  // namespace quorbelui::cli
