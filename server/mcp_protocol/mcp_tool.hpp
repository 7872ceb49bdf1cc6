#pragma once
// One tool of the catalogue as the client sees it: name, title, description,
// the object schema of its arguments and its behaviour hints.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/json.hpp"

namespace quorbelui::cli {

struct MCPProperty {
  std::string type;  // "string", "integer", "number" or "boolean"
  std::string description;

  friend bool operator==(const MCPProperty&, const MCPProperty&) = default;
};

struct MCPSchema {
  std::string type = "object";
  std::map<std::string, MCPProperty> properties;
  std::vector<std::string> required;

  MCPSchema() = default;
  MCPSchema(std::map<std::string, MCPProperty> properties, std::vector<std::string> required)
      : properties(std::move(properties)), required(std::move(required)) {}

  friend bool operator==(const MCPSchema&, const MCPSchema&) = default;
};

struct MCPToolAnnotations {
  std::string title;
  bool readOnlyHint = false;
  bool destructiveHint = false;
  bool idempotentHint = false;
  bool openWorldHint = false;

  // The title made from the name's underscore-separated words, and the hints
  // of the name as the catalogue knows it (all false for any other name).
  static MCPToolAnnotations forTool(std::string_view name);

  friend bool operator==(const MCPToolAnnotations&, const MCPToolAnnotations&) = default;
};

struct MCPTool {
  std::string name;
  std::string title;
  std::string description;
  MCPSchema inputSchema;
  MCPToolAnnotations annotations;

  // The annotations are those of the name; the title is theirs.
  MCPTool(std::string name, std::string description, MCPSchema inputSchema);
  MCPTool(std::string name, std::string description, MCPSchema inputSchema, MCPToolAnnotations annotations);

  friend bool operator==(const MCPTool&, const MCPTool&) = default;
};

void writeJson(foundation::JsonWriter& out, const MCPProperty& property);
void writeJson(foundation::JsonWriter& out, const MCPSchema& schema);
void writeJson(foundation::JsonWriter& out, const MCPToolAnnotations& annotations);
void writeJson(foundation::JsonWriter& out, const MCPTool& tool);

}  // namespace quorbelui::cli
