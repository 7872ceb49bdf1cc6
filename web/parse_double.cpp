#include "web/parse_double.hpp"

#include <clocale>
#include <cstdlib>
#include <string>

#include <locale.h>

namespace quorbelui::web {
namespace {

bool startsWithSpaceOrNul(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == '\0';
}

// The C locale for strtod_l, made once; the process's own locale never applies.
locale_t cLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return locale;
}

}  // namespace

std::optional<double> parseDouble(std::string_view text) {
  if (text.empty() || startsWithSpaceOrNul(text.front())) return std::nullopt;
  // A NUL inside the text would end strtod's reading early; the copy keeps it so that the whole-text test fails.
  std::string owned(text);
  char* end = nullptr;
  double value = strtod_l(owned.c_str(), &end, cLocale());
  if (end != owned.c_str() + owned.size()) return std::nullopt;
  return value;
}

}  // namespace quorbelui::web
