#pragma once
// Trimming of texts that arrive from files and from people: blanks (tabs and
// space separators) or all white space, at both ends, by code point.

#include <string>
#include <string_view>

namespace quorbelui::web {

// The text without horizontal tabs and Unicode space separators (Zs) at
// either end; line breaks stay.
std::string trimmedBlanks(std::string_view text);
// The text without Unicode white space, line breaks included, at either end.
std::string trimmedWhitespace(std::string_view text);

}  // namespace quorbelui::web
