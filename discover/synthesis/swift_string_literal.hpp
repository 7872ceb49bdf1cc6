#pragma once
// Swift string literals for text pasted into generated source.

#include <string>
#include <string_view>

namespace quorbelui::discover {

// The text between double quotes, with `\`, `"` and control characters
// escaped (`\n`, `\r`, `\t`, else `\u{…}`), so that no text can end the
// literal early or break its line.
std::string swiftStringLiteral(std::string_view text);

}  // namespace quorbelui::discover
