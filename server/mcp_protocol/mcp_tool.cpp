#include "server/mcp_protocol/mcp_tool.hpp"

#include <algorithm>
#include <array>

namespace quorbelui::cli {
namespace {

constexpr std::array<std::string_view, 23> kReadOnlyNames{"list_scenarios",   "render",
                                                          "verify",           "focus",
                                                          "actions",          "sweep",
                                                          "baseline_diff",    "visualize",
                                                          "judge_appkit",     "live_query",
                                                          "live_inspect",     "live_verify",
                                                          "live_capture",     "live_vision_inspect",
                                                          "web_list",         "web_render",
                                                          "web_verify",       "web_capture",
                                                          "judge_web",        "simulator_list",
                                                          "simulator_render", "simulator_verify",
                                                          "check_project"};
constexpr std::array<std::string_view, 12> kOpenWorldNames{"web_open",    "web_render",   "web_verify", "web_act",
                                                           "web_upload",  "web_download", "web_eval",   "web_capture",
                                                           "web_handoff", "web_list",     "web_close",  "judge_web"};
constexpr std::string_view kIdempotentWriter = "web_close";

template <std::size_t N>
bool contains(const std::array<std::string_view, N>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

char upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }
char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

std::string titleWord(std::string_view piece) {
  std::string word;
  for (char c : piece) word += lower(c);
  if (word == "appkit") return "AppKit";
  if (word == "ui") return "UI";
  word[0] = upper(word[0]);
  return word;
}

std::string titleOf(std::string_view name) {
  std::string title;
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = std::min(name.find('_', start), name.size());
    if (end > start) {
      if (!title.empty()) title += ' ';
      title += titleWord(name.substr(start, end - start));
    }
    start = end + 1;
  }
  return title;
}

}  // namespace

MCPToolAnnotations MCPToolAnnotations::forTool(std::string_view name) {
  bool readOnly = contains(kReadOnlyNames, name);
  return {titleOf(name), readOnly, false, readOnly || name == kIdempotentWriter, contains(kOpenWorldNames, name)};
}

MCPTool::MCPTool(std::string name, std::string description, MCPSchema inputSchema)
    : MCPTool(name, std::move(description), std::move(inputSchema), MCPToolAnnotations::forTool(name)) {}

MCPTool::MCPTool(std::string name, std::string description, MCPSchema inputSchema, MCPToolAnnotations annotations)
    : name(std::move(name)),
      title(annotations.title),
      description(std::move(description)),
      inputSchema(std::move(inputSchema)),
      annotations(std::move(annotations)) {}

void writeJson(foundation::JsonWriter& out, const MCPProperty& property) {
  out.beginObject();
  out.key("description");
  out.string(property.description);
  out.key("type");
  out.string(property.type);
  out.endObject();
}

void writeJson(foundation::JsonWriter& out, const MCPSchema& schema) {
  out.beginObject();
  out.key("properties");
  out.beginObject();
  for (const auto& [name, property] : schema.properties) {
    out.key(name);
    writeJson(out, property);
  }
  out.endObject();
  out.key("required");
  out.strings(schema.required);
  out.key("type");
  out.string(schema.type);
  out.endObject();
}

void writeJson(foundation::JsonWriter& out, const MCPToolAnnotations& annotations) {
  out.beginObject();
  out.key("destructiveHint");
  out.boolean(annotations.destructiveHint);
  out.key("idempotentHint");
  out.boolean(annotations.idempotentHint);
  out.key("openWorldHint");
  out.boolean(annotations.openWorldHint);
  out.key("readOnlyHint");
  out.boolean(annotations.readOnlyHint);
  out.key("title");
  out.string(annotations.title);
  out.endObject();
}

void writeJson(foundation::JsonWriter& out, const MCPTool& tool) {
  out.beginObject();
  out.key("annotations");
  writeJson(out, tool.annotations);
  out.key("description");
  out.string(tool.description);
  out.key("inputSchema");
  writeJson(out, tool.inputSchema);
  out.key("name");
  out.string(tool.name);
  out.key("title");
  out.string(tool.title);
  out.endObject();
}

}  // namespace quorbelui::cli
