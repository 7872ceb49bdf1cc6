#pragma once
// Reading a tree document written in the writer's compact form straight from
// its text, without the parser's index of its structure: keys in byte order
// with no space, no null member, whole counts of lines, strings with no
// escape and no control character. Any other text is declined at the first
// byte out of that form, and the caller reads it in full.

#include <optional>
#include <string_view>

#include "kernel/tree/pre_order_nodes.hpp"

namespace quorbelui {

// The nodes, read as the pre-order walk reads them, or none when the text is
// not in the compact form. The text must be followed by at least
// foundation::kJsonPadding readable bytes.
std::optional<PreOrderNodes> readWrittenForm(std::string_view text);

}  // namespace quorbelui
