#include "project/checks/bounded_text.hpp"

#include "platform/foundation/unicode.hpp"

namespace quorbelui::cli {

bool isBoundedText(const std::optional<std::string>& text, std::size_t limit) {
  return text && text->size() <= limit && text->find('\0') == std::string::npos &&
         !foundation::trimWhitespace(*text).empty();
}

}  // namespace quorbelui::cli
