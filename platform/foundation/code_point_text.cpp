#include "platform/foundation/code_point_text.hpp"

#include <cstdint>

#include <unicode/uchar.h>

namespace quorbelui::foundation {

bool isLetterOrNumber(char32_t codePoint) {
  const std::uint32_t letterOrNumber = U_GC_L_MASK | U_GC_N_MASK;
  return (U_MASK(generalCategory(codePoint)) & letterOrNumber) != 0;
}

}  // namespace quorbelui::foundation
