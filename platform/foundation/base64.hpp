#pragma once
// Base64 in the standard alphabet with "=" padding, decoded strictly.

#include <optional>
#include <string>
#include <string_view>

namespace quorbelui::foundation {

// The bytes of a text made only of whole four-character groups of the
// standard alphabet, padded with at most two "=" at its very end; nothing for
// any other text (line breaks, blanks and the URL-safe alphabet included).
std::optional<std::string> decodeBase64Strict(std::string_view text);
// The padded text of the bytes in the standard alphabet, on one line.
std::string encodeBase64(std::string_view bytes);

}  // namespace quorbelui::foundation
