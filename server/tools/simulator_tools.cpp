#include "server/tools/simulator_tools.hpp"

#include <array>

#include "server/tools/argument_kinds.hpp"

namespace quorbelui::cli {
namespace {

const std::vector<MCPArgumentRow> kSimulatorArguments{
    {"device", "string", "Target simulator: 'booted' (default), device name substring, or UDID."},
    {"bundle_id", "string", "Optional app bundle identifier to launch before inspecting or acting."},
    {"appearance", "string", "Optional appearance preset: 'light' or 'dark'."},
    {"content_size", "string", "Optional Dynamic Type category (e.g. 'large', 'accessibility-large')."},
    {"expect_text", "string", "Text that must be observed on screen; mismatch is a FAIL quorbel."},
    {"action", "string", "Simulator action verb: tap, swipe, scroll, appearance, or content_size."},
    {"value", "string", "Value for appearance ('light'|'dark') or content_size."},
    {"x", "number", "Start X coordinate in window points for tap/swipe/scroll."},
    {"y", "number", "Start Y coordinate in window points for tap/swipe/scroll."},
    {"end_x", "number", "End X coordinate in window points for swipe/scroll."},
    {"end_y", "number", "End Y coordinate in window points for swipe/scroll."},
};

constexpr std::array<MCPToolText, 4> kSimulatorTools{{
    {31, "simulator_list",
     "List booted iOS, iPadOS, tvOS, watchOS, and visionOS CoreSimulator devices via xcrun simctl."},
    {32, "simulator_render",
     "Capture a booted iOS/visionOS simulator framebuffer via xcrun simctl (no Screen Recording TCC prompt) and return "
     "its Vision-synthesized semantic tree."},
    {33, "simulator_verify",
     "Capture, OCR/WCAG-AA color-sample, and semantically judge a booted iOS/visionOS simulator screen with optional "
     "appearance, Dynamic Type, and expect_text."},
    {34, "simulator_act",
     "Perform a simulator action (tap, swipe, scroll, appearance, content_size, open_url), observe the resulting "
     "semantic TreeDiff, and judge the post-action state."},
}};

std::vector<MCPCatalogueEntry> simulatorTools() {
  std::vector<MCPCatalogueEntry> tools;
  for (const MCPToolText& text : kSimulatorTools) {
    const auto& rows = text.name == "simulator_list" ? std::vector<MCPArgumentRow>{} : kSimulatorArguments;
    std::vector<std::string> required;
    if (text.name == "simulator_act") required = {"action"};
    tools.push_back({text.number, MCPTool(std::string(text.name), std::string(text.description),
                                          schemaOf(rows, std::move(required)))});
  }
  return tools;
}

std::optional<std::string> simulatorMethod(std::string_view toolName) {
  return sameNameMethod(kSimulatorTools, toolName);
}

}  // namespace

const MCPToolGroup& simulatorToolGroup() {
  static const MCPToolGroup group{simulatorTools, simulatorMethod};
  return group;
}

SimulatorRequest simulatorRequestFromArguments(const MCPArguments& arguments) {
  SimulatorRequest request;
  request.device = stringArgument(arguments, "device");
  request.bundleId = stringArgument(arguments, "bundle_id");
  request.appearance = stringArgument(arguments, "appearance");
  request.contentSize = stringArgument(arguments, "content_size");
  request.expectText = stringArgument(arguments, "expect_text");
  request.action = stringArgument(arguments, "action");
  request.value = stringArgument(arguments, "value");
  request.x = numberArgument(arguments, "x");
  request.y = numberArgument(arguments, "y");
  request.endX = numberArgument(arguments, "end_x");
  request.endY = numberArgument(arguments, "end_y");
  return request;
}

}  // namespace quorbelui::cli
