#pragma once
// Locale-independent number texts for messages and descriptions.

#include <cstdint>
#include <string>
#include <string_view>

namespace quorbelui::foundation {

// A number's text held in place, for a message to copy from without a string
// of its own.
class NumberText {
 public:
  static constexpr std::size_t kCapacity = 32;

  std::string_view view() const { return std::string_view(text_, size_); }
  operator std::string_view() const { return view(); }

 private:
  friend NumberText numberText(double x);

  char text_[kCapacity];
  std::uint8_t size_ = 0;
};

// Integral values below 10^15 in magnitude as plain integers ("12", "0" for
// -0); everything else as printf "%g" ("0.5", "12.3457", "1e+15", "inf", "nan").
std::string formatNumber(double x);
// The same text, held in place.
NumberText numberText(double x);

// printf "%.<digits>f" ("%.1f", "%.2f").
std::string formatFixed(double x, int digits);

// The shortest decimal text that reads back as the same double ("0.1", "2500", "1e+20").
std::string shortestText(double x);

// The description form of the original platform's doubles: the shortest
// round-trip digits, with ".0" on integral values ("3.0", "0.5", "1e+16", "1e-05").
std::string platformDescription(double x);

}  // namespace quorbelui::foundation
