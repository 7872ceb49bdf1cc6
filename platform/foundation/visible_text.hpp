#pragma once
// Text shown to a person on a terminal, with every control character written
// out visibly so that outside text (node ids, labels, names) cannot move the
// cursor, change colours or retitle the window.

#include <string>
#include <string_view>

namespace quorbelui::foundation {

// Writes each C0 control (U+0000 to U+001F: line feed, tab and escape
// included), DEL (U+007F) and each C1 control (U+0080 to U+009F) as "\u"
// and four lowercase hexadecimal digits ("\u001b"); every other character
// stays as it is. Ill-formed UTF-8 sequences become U+FFFD first.
std::string visibleText(std::string_view text);

}  // namespace quorbelui::foundation
