#pragma once

#include <string>
#include <string_view>

namespace quorbelui::discover {

// The text without any character of the Unicode White_Space property, line breaks included.
std::string withoutWhitespace(std::string_view text);

}  // namespace quorbelui::discover
