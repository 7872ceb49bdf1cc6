#include "server/tools/flow_tools.hpp"

#include <algorithm>
#include <array>

#include "server/tools/argument_kinds.hpp"
#include "platform/foundation/json.hpp"

namespace quorbelui::cli {
namespace {

const std::vector<MCPArgumentRow> kFlowRunArguments{
    {"spec_path", "string", "Path to a declarative `quorbelui flow` JSON spec file."},
    {"spec_json", "string", "Inline JSON string of a `FlowSpec`."},
    {"name", "string", "Flow name when building a flow inline from `scenario`/`url` and `actions`."},
    {"scenario", "string", "SwiftUI scenario name for inline flow execution."},
    {"url", "string", "Web URL for inline flow execution."},
    {"actions", "string",
     "Comma-separated or JSON array of recorded steps (`<verb>:<node>[=<text>]`, `verify`, `diff`)."},
    {"expect_text", "string", "Expected text assertion for the trailing verify step."},
};

constexpr std::array<MCPToolText, 1> kFlowTools{{
    {36, "flow_run",
     "Execute and replay a multi-step semantic UI journey (`open -> act -> verify -> diff`) from `spec_path`, inline "
     "`spec_json`, or `name` + `scenario`/`url` + `actions` (`open:<target>`, `<verb>:<node>[=<text>]`, `verify`, "
     "`diff`)."},
}};

std::vector<MCPCatalogueEntry> flowTools() {
  std::vector<MCPCatalogueEntry> tools;
  for (const MCPToolText& text : kFlowTools)
    tools.push_back(
        {text.number, MCPTool(std::string(text.name), std::string(text.description), schemaOf(kFlowRunArguments))});
  return tools;
}

std::optional<std::string> flowMethod(std::string_view toolName) { return sameNameMethod(kFlowTools, toolName); }

// White space and line breaks.
constexpr std::string_view kFlowActionBlank = " \t\n\r\v\f";

std::string_view trimmedAction(std::string_view text) {
  std::size_t first = text.find_first_not_of(kFlowActionBlank);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kFlowActionBlank) - first + 1);
}

std::optional<std::vector<std::string>> jsonStrings(std::string_view text) {
  try {
    foundation::JsonDocument document = foundation::parseJson(text);
    return foundation::readJsonList<std::string>(document.root(), {}, foundation::readString);
  } catch (const foundation::JsonError&) {
    return std::nullopt;
  }
}

}  // namespace

const MCPToolGroup& flowToolGroup() {
  static const MCPToolGroup group{flowTools, flowMethod};
  return group;
}

std::optional<std::vector<std::string>> flowActions(std::string_view text) {
  std::string_view body = trimmedAction(text);
  if (body.starts_with('['))
    if (std::optional<std::vector<std::string>> list = jsonStrings(body)) return list;
  if (body.empty()) return std::nullopt;
  std::vector<std::string> steps;
  std::size_t start = 0;
  while (start <= body.size()) {
    std::size_t end = std::min(body.find(',', start), body.size());
    if (end > start) steps.emplace_back(trimmedAction(body.substr(start, end - start)));
    start = end + 1;
  }
  return steps;
}

FlowRunRequest flowRunRequestFromArguments(const MCPArguments& arguments) {
  FlowRunRequest request;
  request.specPath = stringArgument(arguments, "spec_path");
  request.specJSON = stringArgument(arguments, "spec_json");
  request.name = stringArgument(arguments, "name");
  request.scenario = stringArgument(arguments, "scenario");
  request.url = stringArgument(arguments, "url");
  std::optional<std::string> actions = stringArgument(arguments, "actions");
  request.expectText = stringArgument(arguments, "expect_text");
  if (actions) request.actions = flowActions(*actions);
  return request;
}

}  // namespace quorbelui::cli
