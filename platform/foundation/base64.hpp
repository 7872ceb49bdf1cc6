#pragma once
// Standard Base64 with padding.

#include <optional>
#include <string>
#include <string_view>

namespace quorbelui::foundation {

std::string base64Encode(std::string_view bytes);
// None for text that is not padded standard Base64.
std::optional<std::string> base64Decode(std::string_view text);

}  // namespace quorbelui::foundation
