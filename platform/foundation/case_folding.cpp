#include "platform/foundation/case_folding.hpp"

#include <unicode/uchar.h>

namespace quorbelui::foundation {

char32_t caseFolded(char32_t codePoint) {
  return static_cast<char32_t>(u_foldCase(static_cast<UChar32>(codePoint), U_FOLD_CASE_DEFAULT));
}

}  // namespace quorbelui::foundation
