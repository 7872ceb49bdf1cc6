#pragma once
// A JSON-RPC request id: a signed 64-bit integer or a string, kept apart, so
// that 12 and "12" are different ids and each comes back in its own type.

#include <cstdint>
#include <string>
#include <variant>

#include "platform/foundation/json.hpp"

namespace quorbelui::cli {

using MCPID = std::variant<std::int64_t, std::string>;

// An integer first, then a string; any other value fails with a JsonError.
MCPID mcpIDFromJson(foundation::JsonValue json, const foundation::JsonPath& path = {});
void writeJson(foundation::JsonWriter& out, const MCPID& id);

}  // namespace quorbelui::cli
