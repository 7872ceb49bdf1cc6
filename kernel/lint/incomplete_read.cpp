#include "kernel/lint/incomplete_read.hpp"

#include <string>

#include "kernel/lint/lint_context.hpp"
#include "kernel/tree/attribute_keys.hpp"

namespace quorbelui {
namespace {

namespace incomplete_read_texts {
constexpr std::string_view kNamedMessage = "the read of this tree stopped at its limit of ";
constexpr std::string_view kUnnamedMessage = "the read of this tree stopped at one of its limits";
constexpr std::string_view kMessageEnd = ", so what lies beyond the cut was never read or judged";
constexpr std::string_view kSuggestion =
    "judge a smaller part of the interface (one window, toolbar or menu bar, or a screen with fewer or shallower "
    "elements) so that one read holds all of it";
}  // namespace incomplete_read_texts

}  // namespace

std::optional<Finding> incompleteReadFinding(NodeView root) {
  using namespace incomplete_read_texts;
  const AttributeValue* mark = root.attribute(attribute_keys::quorbelTruncated);
  if (!mark || mark->boolValue() == false) return std::nullopt;
  const std::string* limit = mark->stringIf();
  std::string message = limit && !limit->empty() ? std::string(kNamedMessage) + *limit : std::string(kUnnamedMessage);
  return Finding{std::string(incompleteReadRule), Finding::Severity::error, std::string(findingName(root)),
                 message + std::string(kMessageEnd), std::string(kSuggestion)};
}

}  // namespace quorbelui
