#include "appkit/subjects/placeholder_inputs.hpp"

#include "platform/foundation/text_pieces.hpp"

namespace quorbelui::appkit {

namespace {

constexpr std::string_view kMessageMiddle = "' was rendered with synthesized values for: ";
constexpr std::string_view kMessageEnd = "; a layout defect that only realistic data shows can pass";
constexpr std::string_view kSuggestion = "add a QuorbelFixtures sample for those parameter types to judge realistic data";

std::string joinedNames(const std::vector<std::string>& names, std::string_view separator) {
  std::string out;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += separator;
    out += names[i];
  }
  return out;
}

}  // namespace

SemanticNode PlaceholderInputs::stamp(const SemanticNode& tree, const std::vector<std::string>& placeholders) {
  if (placeholders.empty()) return tree;
  SemanticNode out = tree;
  out.attributes.insert_or_assign(std::string(attributeKey), AttributeValue(joinedNames(placeholders, ",")));
  return out;
}

std::vector<std::string> PlaceholderInputs::placeholders(const SemanticNode& tree) {
  const AttributeValue* value = tree.attribute(attributeKey);
  const std::string* text = value ? value->stringIf() : nullptr;
  if (!text) return {};
  return foundation::nonEmptyPieces(*text, [](char c) { return c == ','; });
}

std::optional<Finding> PlaceholderInputs::finding(const SemanticNode& tree, const std::string& subject) {
  std::vector<std::string> names = placeholders(tree);
  if (names.empty()) return std::nullopt;
  std::string node = !tree.id.empty() ? tree.id : !tree.structuralPath.empty() ? tree.structuralPath : "root";
  return Finding{std::string(rule), Finding::Severity::warning, node,
                 "'" + subject + std::string(kMessageMiddle) + joinedNames(names, ", ") + std::string(kMessageEnd),
                 std::string(kSuggestion)};
}

}  // namespace quorbelui::appkit
