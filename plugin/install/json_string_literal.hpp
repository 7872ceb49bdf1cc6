#pragma once
// A text as a JSON string literal, for configurations that embed one.

#include <string>
#include <string_view>

namespace quorbelui::cli {

// The text between double quotation marks, with quotation marks, backslashes
// and control characters escaped and "/" left as it is. Text that is not
// UTF-8 is refused with a PluginFailure rather than altered.
std::string jsonStringLiteral(std::string_view text);

}  // namespace quorbelui::cli
