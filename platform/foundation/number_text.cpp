#include "platform/foundation/number_text.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>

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

}  // namespace

std::string formatNumber(double x) {
  if (!std::isfinite(x)) return nonFinite(x);
  double rounded = std::round(x);
  if (rounded == x && std::fabs(x) < 1e15) return std::to_string(static_cast<std::int64_t>(x));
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
