#include "platform/foundation/decimal_integer.hpp"

#include <charconv>

namespace quorbelui::foundation {

std::optional<std::int64_t> parseDecimalInteger(std::string_view text) {
  // from_chars takes a "-" but not a "+"; a sign alone leaves no digits.
  if (text.starts_with('+')) text.remove_prefix(1);
  if (text.empty() || text.starts_with('+')) return std::nullopt;
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace quorbelui::foundation
