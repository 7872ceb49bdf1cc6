#pragma once
// Base64 (the standard alphabet with "=" padding) decoded strictly.

#include <optional>
#include <string>
#include <string_view>

namespace quorbelui::foundation {

// The bytes of a text made only of whole four-character groups of the
// standard alphabet, padded with at most two "=" at its very end; nothing for
// any other text (line breaks, blanks and the URL-safe alphabet included).
std::optional<std::string> decodeBase64Strict(std::string_view text);

}  // namespace quorbelui::foundation
