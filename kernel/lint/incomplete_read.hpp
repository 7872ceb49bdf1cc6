#pragma once
// The finding that a judged tree was read only in part: a reader that stops at
// one of its limits marks the root, and a quorbel of such a tree must not pass
// as if everything had been seen.

#include <optional>
#include <string_view>

#include "kernel/lint/quorbel.hpp"
#include "kernel/tree/node_view.hpp"

namespace quorbelui {

inline constexpr std::string_view incompleteReadRule = "incomplete-read";

// One error on the root when it carries "quorbel.truncated"; its text names the
// limit that cut the read when the attribute is a text ("4096 nodes").
std::optional<Finding> incompleteReadFinding(NodeView root);

}  // namespace quorbelui
