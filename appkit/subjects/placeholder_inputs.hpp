#pragma once
// The names of inputs filled with synthesized values, carried on a tree's
// root attribute "quorbel.placeholders" (joined by ","), and the warning a
// judge adds for them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/lint/quorbel.hpp"
#include "kernel/tree/semantic_node.hpp"

namespace quorbelui::appkit {

struct PlaceholderInputs {
  static constexpr std::string_view rule = "placeholder-inputs";
  static constexpr std::string_view attributeKey = "quorbel.placeholders";

  // The tree unchanged for no names; else its root carries the names.
  static SemanticNode stamp(const SemanticNode& tree, const std::vector<std::string>& placeholders);
  // The stamped names, empty pieces dropped; none unless the attribute is a non-empty string.
  static std::vector<std::string> placeholders(const SemanticNode& tree);
  static std::optional<Finding> finding(const SemanticNode& tree, const std::string& subject);
};

}  // namespace quorbelui::appkit
