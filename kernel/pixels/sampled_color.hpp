#pragma once
// An opaque 8-bit RGB colour with the WCAG 2 luminance and contrast computations.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quorbelui {

struct SampledColor {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  // "#RRGGBB" (or "RRGGBB"), hexadecimal digits of either case; absent otherwise.
  static std::optional<SampledColor> fromHex(std::string_view text);

  // "#0A1BFF": upper-case digits, red first.
  std::string hex() const;
  std::string description() const { return hex(); }

  double relativeLuminance() const;
  // (L1 + 0.05) / (L2 + 0.05) with L1 the larger luminance: symmetric, 1 to 21.
  static double contrastRatio(const SampledColor& a, const SampledColor& b);

  friend bool operator==(const SampledColor&, const SampledColor&) = default;
};

}  // namespace quorbelui

template <>
struct std::hash<quorbelui::SampledColor> {
  std::size_t operator()(const quorbelui::SampledColor& c) const noexcept {
    return std::hash<std::uint32_t>{}((std::uint32_t{c.red} << 16) | (std::uint32_t{c.green} << 8) | c.blue);
  }
};
