#include "appkit/runner/decimal_text.hpp"

#include <charconv>

namespace quorbelui::appkit {

std::optional<double> wholeDecimal(std::string_view text) {
  // from_chars takes "-" but not "+".
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    if (text.starts_with('-') || text.starts_with('+')) return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace quorbelui::appkit
