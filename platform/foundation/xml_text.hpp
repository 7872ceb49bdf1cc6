#pragma once
// Text made safe for XML 1.0 attribute values and character data.

#include <string>
#include <string_view>

namespace quorbelui::foundation {

// What becomes of a character that a document should not carry. Ill-formed
// UTF-8 becomes U+FFFD under either policy.
enum class XmlInvalidCharacters {
  // Characters XML 1.0 forbids (C0 controls other than tab, line feed and
  // carriage return; U+FFFE, U+FFFF) become U+FFFD.
  replace,
  // C0 controls other than tab and line feed (carriage return included),
  // U+FFFE and U+FFFF are left out.
  drop,
};

// "&", "<", ">", the double quote and the apostrophe become entity
// references; invalid characters are handled by the policy; everything else
// stays as it is.
std::string xmlEscaped(std::string_view text, XmlInvalidCharacters policy);

}  // namespace quorbelui::foundation
