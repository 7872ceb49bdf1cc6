#include "server/tools/tool_group.hpp"

namespace quorbelui::cli {

MCPSchema schemaOf(const std::vector<MCPArgumentRow>& rows, std::vector<std::string> required) {
  std::map<std::string, MCPProperty> properties;
  for (const MCPArgumentRow& row : rows)
    properties[std::string(row.name)] = MCPProperty{std::string(row.type), std::string(row.description)};
  return MCPSchema(std::move(properties), std::move(required));
}

std::vector<MCPArgumentRow> joinedRows(std::initializer_list<std::vector<MCPArgumentRow>> lists) {
  std::vector<MCPArgumentRow> rows;
  for (const auto& list : lists) rows.insert(rows.end(), list.begin(), list.end());
  return rows;
}

}  // namespace quorbelui::cli
