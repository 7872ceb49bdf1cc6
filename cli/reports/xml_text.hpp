#pragma once
// Text made safe for XML 1.0 attribute values and character data.

#include <string>
#include <string_view>

namespace quorbelui::cli {

// "&", "<", ">", the double quote and the apostrophe become entity references;
// characters that XML 1.0 does not allow in a document (most C0 controls,
// U+FFFE, U+FFFF) and ill-formed UTF-8 become U+FFFD. Everything else,
// tabs and line breaks included, stays as it is.
std::string xmlEscaped(std::string_view text);

}  // namespace quorbelui::cli
