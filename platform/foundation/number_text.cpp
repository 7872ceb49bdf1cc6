#include "platform/foundation/number_text.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace quorbelui::foundation {
namespace {

std::string_view nonFinite(double x) {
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
// written to `out` (room for a sign, six digits, a point and four zeros),
// null for any other value.
char* fewDecimals(double x, char* out) {
  constexpr double kScales[] = {10, 100, 1000, 10000};
  constexpr double kSixDigits = 1e6;
  for (std::size_t decimals = 1; decimals <= std::size(kScales); ++decimals) {
    double scaled = x * kScales[decimals - 1];
    if (!(std::fabs(scaled) < kSixDigits)) return nullptr;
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
    if (fraction == 0) return nullptr;
    if (whole < 0) *out++ = '-';
    int integral = count - fraction;
    if (integral > 0) {
      std::memcpy(out, digits, static_cast<std::size_t>(integral));
      out += integral;
    } else {
      *out++ = '0';
    }
    *out++ = '.';
    for (int zero = integral; zero < 0; ++zero) *out++ = '0';
    int from = std::max(integral, 0);
    std::memcpy(out, digits + from, static_cast<std::size_t>(count - from));
    return out + (count - from);
  }
  return nullptr;
}

// The text of formatNumber written to `out`, which has room for it; gives its end.
char* writeNumber(double x, char* out, std::size_t room) {
  if (!std::isfinite(x)) {
    std::string_view text = nonFinite(x);
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
  }
  // Whole when the integer it truncates to is the value: a cast, where
  // rounding calls into the maths library.
  if (std::fabs(x) < 1e15) {
    auto whole = static_cast<std::int64_t>(x);
    if (static_cast<double>(whole) == x) return std::to_chars(out, out + room, whole).ptr;
  }
  if (char* end = fewDecimals(x, out)) return end;
  return std::to_chars(out, out + room, x, std::chars_format::general, 6).ptr;
}

}  // namespace

NumberText numberText(double x) {
  NumberText text;
  text.size_ = static_cast<std::uint8_t>(writeNumber(x, text.text_, sizeof text.text_) - text.text_);
  return text;
}

std::string formatNumber(double x) { return std::string(numberText(x).view()); }

std::string formatFixed(double x, int digits) {
  if (!std::isfinite(x)) return std::string(nonFinite(x));
  return toChars(x, std::chars_format::fixed, digits);
}

std::string shortestText(double x) {
  if (!std::isfinite(x)) return std::string(nonFinite(x));
  return toChars(x);
}

std::string platformDescription(double x) {
  if (!std::isfinite(x)) return std::string(nonFinite(x));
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
