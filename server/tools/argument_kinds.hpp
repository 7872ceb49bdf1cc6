#pragma once
// Reading one tool argument of a known JSON kind. An absent argument is none;
// a present one of another kind (null included) fails with the runtime's
// invalid-request error naming the argument.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "server/mcp_protocol/mcp_value.hpp"

namespace quorbelui::cli {

// "<name> must be a string"
std::optional<std::string> stringArgument(const MCPArguments& arguments, std::string_view name);
// "<name> must be boolean"
std::optional<bool> boolArgument(const MCPArguments& arguments, std::string_view name);
// "<name> must be numeric"
std::optional<double> numberArgument(const MCPArguments& arguments, std::string_view name);
// A whole number from `lowest` to `highest`, read exactly as written;
// "<name> must be an integer".
std::optional<std::int64_t> integerArgument(const MCPArguments& arguments, std::string_view name,
                                            std::int64_t lowest, std::int64_t highest);

}  // namespace quorbelui::cli
