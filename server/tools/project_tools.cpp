#include "server/tools/project_tools.hpp"

#include <array>

#include "server/tools/argument_kinds.hpp"
#include "platform/foundation/json.hpp"

namespace quorbelui::cli {
namespace {

const std::vector<MCPArgumentRow> kCheckProjectArguments{
    {"root", "string",
     "Project root directory containing .quorbelui/checks.json (default: current working directory)."},
    {"filter", "string", "Optional substring or glob filter matching check names."},
    {"matrix", "boolean", "Expand eligible checks across the 4-viewport Light/Dark matrix."},
    {"matrix_preset", "string",
     "Matrix preset when matrix is true: 'four-viewport' (default), 'appearance', or 'full'."},
    {"format", "string", "Output format: 'json' (default), 'sarif', 'markdown', or 'agent-brief'."},
};

constexpr std::array<MCPToolText, 1> kProjectTools{{
    {35, "check_project",
     "Run all declared checks in .quorbelui/checks.json (with optional matrix, matrix_preset, filter, and "
     "json|sarif|markdown|agent-brief output)."},
}};

std::vector<MCPCatalogueEntry> projectTools() {
  std::vector<MCPCatalogueEntry> tools;
  for (const MCPToolText& text : kProjectTools) {
    tools.push_back({text.number, MCPTool(std::string(text.name), std::string(text.description),
                                          schemaOf(kCheckProjectArguments))});
  }
  return tools;
}

std::optional<std::string> projectMethod(std::string_view toolName) { return sameNameMethod(kProjectTools, toolName); }

}  // namespace

const MCPToolGroup& projectToolGroup() {
  static const MCPToolGroup group{projectTools, projectMethod};
  return group;
}

CheckProjectRequest checkProjectRequestFromArguments(const MCPArguments& arguments) {
  CheckProjectRequest request;
  request.root = stringArgument(arguments, "root");
  request.filter = stringArgument(arguments, "filter");
  request.matrixPreset = stringArgument(arguments, "matrix_preset");
  request.format = stringArgument(arguments, "format");
  request.matrix = boolArgument(arguments, "matrix");
  return request;
}

}  // namespace quorbelui::cli
