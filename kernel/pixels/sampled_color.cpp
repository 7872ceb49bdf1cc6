#include "kernel/pixels/sampled_color.hpp"

#include <algorithm>
#include <cmath>

namespace quorbelui {
namespace {

std::optional<std::uint32_t> hexDigit(char c) {
  if (c >= '0' && c <= '9') return static_cast<std::uint32_t>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<std::uint32_t>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<std::uint32_t>(c - 'A' + 10);
  return std::nullopt;
}

double linear(std::uint8_t channel) {
  double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

std::optional<SampledColor> SampledColor::fromHex(std::string_view text) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 6) return std::nullopt;
  // A sign counts among the six characters: "+" always, "-" only before a zero value.
  bool negative = text.front() == '-';
  if (text.front() == '+' || negative) text.remove_prefix(1);
  std::uint32_t value = 0;
  for (char c : text) {
    auto digit = hexDigit(c);
    if (!digit) return std::nullopt;
    value = value * 16 + *digit;
  }
  if (negative && value != 0) return std::nullopt;
  return SampledColor{static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
                      static_cast<std::uint8_t>(value)};
}

std::string SampledColor::hex() const {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out = "#";
  for (std::uint8_t channel : {red, green, blue}) {
    out += kDigits[channel >> 4];
    out += kDigits[channel & 0xF];
  }
  return out;
}

double SampledColor::relativeLuminance() const {
  return 0.2126 * linear(red) + 0.7152 * linear(green) + 0.0722 * linear(blue);
}

double SampledColor::contrastRatio(const SampledColor& a, const SampledColor& b) {
  double la = a.relativeLuminance();
  double lb = b.relativeLuminance();
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace quorbelui
