#pragma once
// One group of catalogue tools: its tools with their catalogue numbers and
// the dispatcher method of each of its tool names. The server merges the
// groups by number, so a new group is one new unit.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/mcp_protocol/mcp_tool.hpp"

namespace quorbelui::cli {

struct MCPCatalogueEntry {
  int number = 0;
  MCPTool tool;
};

struct MCPToolGroup {
  std::vector<MCPCatalogueEntry> (*tools)();
  // The method of one of the group's tool names; none for any other name.
  std::optional<std::string> (*method)(std::string_view toolName);
};

// One argument of a tool as the catalogue tables give it.
struct MCPArgumentRow {
  std::string_view name;
  std::string_view type;
  std::string_view description;
};

// A tool's catalogue number, name and description.
struct MCPToolText {
  int number;
  std::string_view name;
  std::string_view description;
};

// The properties of the rows, in a schema with the required names.
MCPSchema schemaOf(const std::vector<MCPArgumentRow>& rows, std::vector<std::string> required = {});

// The rows of several argument lists, one after another.
std::vector<MCPArgumentRow> joinedRows(std::initializer_list<std::vector<MCPArgumentRow>> lists);

// The name when it is one of the names; a tool of these groups is routed to
// the method of its own name.
inline std::string_view toolNameOf(std::string_view name) { return name; }
inline std::string_view toolNameOf(const MCPToolText& text) { return text.name; }

template <class Names>
std::optional<std::string> sameNameMethod(const Names& names, std::string_view toolName) {
  for (const auto& item : names)
    if (toolNameOf(item) == toolName) return std::string(toolName);
  return std::nullopt;
}

}  // namespace quorbelui::cli
