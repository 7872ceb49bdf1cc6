#pragma once
// Per-node suppression of findings through the node's "quorbel.suppress" attribute.

#include <string_view>

#include "kernel/semantic_node.hpp"

namespace quorbelui::Suppression {

inline constexpr std::string_view suppressionKey = "quorbel.suppress";
inline constexpr std::string_view suppressAllRules = "*";

// True when the node's own attribute suppresses the rule: the boolean true, or
// a comma-separated list (items trimmed of tabs and space separators) holding
// the rule id or "*". Ancestors are never consulted.
bool isSuppressed(std::string_view rule, const SemanticNode& node);

}  // namespace quorbelui::Suppression
