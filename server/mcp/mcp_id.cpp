#include "server/mcp/mcp_id.hpp"

namespace quorbelui::cli {

MCPID mcpIDFromJson(foundation::JsonValue json, const foundation::JsonPath& path) {
  if (json.isNumber()) return foundation::readInt64(json, path);
  if (json.element().is_string()) return foundation::readString(json, path);
  foundation::throwTypeMismatch("an integer or a string", json, path);
}

void writeJson(foundation::JsonWriter& out, const MCPID& id) {
  if (const auto* number = std::get_if<std::int64_t>(&id))
    out.integer(*number);
  else
    out.string(std::get<std::string>(id));
}

}  // namespace quorbelui::cli
