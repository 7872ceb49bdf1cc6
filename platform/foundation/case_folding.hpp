#pragma once
// Letter case set aside for comparisons (ICU's simple default case folding).

namespace quorbelui::foundation {

// The code point's simple case folding: one code point for one, so positions stay put.
char32_t caseFolded(char32_t codePoint);

}  // namespace quorbelui::foundation
