#pragma once
// One line of the discover program on standard error.

#include <string>
#include <string_view>

namespace quorbelui::discover {

// "quorbelui-discover: <text>" and a line feed.
std::string programLine(std::string_view text);

}  // namespace quorbelui::discover
