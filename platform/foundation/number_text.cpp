#include "platform/foundation/number_text.hpp"

#include <charconv>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>

namespace quorbelui::foundation {
namespace {

std::string nonFinite(double x) {
  if (std::isnan(x)) return "nan";
  return x < 0 ? "-inf" : "inf";
}

template <typename... Args>
std::string toChars(double x, Args... args) {
  char buffer[400];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, x, args...);
  return std::string(buffer, result.ptr);
}

// "%g" of a value of one to four decimals and at most six significant
// digits, as most fractions in messages are (4.5, 0.25): whole once scaled by
// 10^k, the value lies far closer to those digits than to any other text of
// six, so "%g" rounds to them and lays them out plainly, trailing zeros
// dropped. Found by multiplying, where rounding to a precision is costly;
// none for any other value.
std::optional<std::string> fewDecimals(double x) {
  constexpr double kScales[] = {10, 100, 1000, 10000};
  constexpr double kSixDigits = 1e6;
  for (std::size_t decimals = 1; decimals <= std::size(kScales); ++decimals) {
    double scaled = x * kScales[decimals - 1];
    if (!(std::fabs(scaled) < kSixDigits)) return std::nullopt;
    auto whole = static_cast<std::int64_t>(scaled);
    if (static_cast<double>(whole) != scaled) continue;
    char digits[8];
    int count = static_cast<int>(std::to_chars(digits, digits + sizeof digits, whole < 0 ? -whole : whole).ptr - digits);
    int fraction = static_cast<int>(decimals);
    while (fraction > 0 && digits[count - 1] == '0') {
      --count;
      --fraction;
    }
    // Whole to the digits scaled, though not whole itself: "%g" decides.
    if (fraction == 0) return std::nullopt;
    std::string text;
    if (whole < 0) text += '-';
    int integral = count - fraction;
    if (integral > 0)
      text.append(digits, static_cast<std::size_t>(integral));
    else
      text += '0';
    text += '.';
    text.append(static_cast<std::size_t>(integral < 0 ? -integral : 0), '0');
    text.append(digits + std::max(integral, 0), static_cast<std::size_t>(count - std::max(integral, 0)));
    return text;
  }
  return std::nullopt;
}

}  // namespace

std::string formatNumber(double x) {
  if (!std::isfinite(x)) return nonFinite(x);
  // Whole when the integer it truncates to is the value: a cast, where
  // rounding calls into the maths library.
  if (std::fabs(x) < 1e15) {
    auto whole = static_cast<std::int64_t>(x);
    if (static_cast<double>(whole) == x) {
      char text[24];
      return std::string(text, std::to_chars(text, text + sizeof text, whole).ptr);
    }
  }
  if (std::optional<std::string> few = fewDecimals(x)) return *std::move(few);
  return toChars(x, std::chars_format::general, 6);
}

std::string formatFixed(double x, int digits) {
  if (!std::isfinite(x)) return nonFinite(x);
  return toChars(x, std::chars_format::fixed, digits);
}

std::string shortestText(double x) {
  if (!std::isfinite(x)) return nonFinite(x);
  return toChars(x);
}

std::string platformDescription(double x) {
  if (!std::isfinite(x)) return nonFinite(x);
  double magnitude = std::fabs(x);
  if (x != 0 && (magnitude < 1e-4 || magnitude > 0x1p53)) {
    // Exponent form: shortest mantissa digits, an explicit sign and at least two exponent digits.
    std::string text = toChars(x, std::chars_format::scientific);
    auto e = text.find('e');
    std::string mantissa = text.substr(0, e);
    std::string exponent = text.substr(e + 1);
    char sign = exponent[0] == '-' ? '-' : '+';
    if (exponent[0] == '-' || exponent[0] == '+') exponent.erase(0, 1);
    if (exponent.size() < 2) exponent = std::string(1, '0') + exponent;
    return mantissa + "e" + sign + exponent;
  }
  std::string text = toChars(x, std::chars_format::fixed);
  if (text.find('.') == std::string::npos) text += ".0";
  return text;
}

}  // namespace quorbelui::foundation
