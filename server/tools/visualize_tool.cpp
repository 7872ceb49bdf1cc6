#include "server/tools/visualize_tool.hpp"

#include <array>

namespace quorbelui::cli {
namespace {

constexpr std::array<std::string_view, 1> kVisualizeTools{"visualize"};

constexpr std::string_view kVisualizeToolText =
    "Draw any UI as an SVG wireframe — every element's placement, role, label and observed colour — and return the "
    "file's PATH. Name exactly one source: 'scenario' (rendered in memory, no window), 'pid' or 'app' (a running "
    "macOS app's accessibility tree) or 'profile' (an open headless browser page). Drawn from the semantic tree, not "
    "a screenshot.";
constexpr MCPArgumentRow kVisualizeScenario{"scenario", "string", "Scenario name, as returned by list_scenarios."};
constexpr MCPArgumentRow kVisualizePixels{"pixels", "boolean",
                                          "With 'scenario': sample fill and text colours from the in-memory render."};
constexpr MCPArgumentRow kVisualizePid{"pid", "integer", "Running app to draw, by process ID."};
constexpr MCPArgumentRow kVisualizeApp{"app", "string", "App bundle to launch as a fixture and draw."};
constexpr MCPArgumentRow kVisualizeSurface{"surface", "string",
                                           "With pid/app: window:0, toolbar:0, menubar or extras."};
constexpr MCPArgumentRow kVisualizeProfile{"profile", "string", "Open web_open profile to draw."};

std::vector<MCPCatalogueEntry> visualizeTools() {
  return {{10, MCPTool(std::string(kVisualizeTools[0]), std::string(kVisualizeToolText),
                       schemaOf({kVisualizeScenario, kVisualizePixels, kVisualizePid, kVisualizeApp, kVisualizeSurface,
                                 kVisualizeProfile}))}};
}

std::optional<std::string> visualizeMethod(std::string_view toolName) {
  return sameNameMethod(kVisualizeTools, toolName);
}

}  // namespace

const MCPToolGroup& visualizeToolGroup() {
  static const MCPToolGroup group{visualizeTools, visualizeMethod};
  return group;
}

}  // namespace quorbelui::cli
