#pragma once
// The bounded-text test of declared check fields and runner inputs.

#include <cstddef>
#include <optional>
#include <string>

namespace quorbelui::cli {

// True when the text is present, keeps a character once white space and line
// breaks are stripped from both ends, is at most `limit` UTF-8 bytes as
// written and holds no NUL. The text itself is never altered.
bool isBoundedText(const std::optional<std::string>& text, std::size_t limit);

}  // namespace quorbelui::cli
