#pragma once
// Locale-independent number texts for messages and descriptions.

#include <string>

namespace quorbelui::foundation {

// Integral values below 10^15 in magnitude as plain integers ("12", "0" for
// -0); everything else as printf "%g" ("0.5", "12.3457", "1e+15", "inf", "nan").
std::string formatNumber(double x);

// printf "%.<digits>f" ("%.1f", "%.2f").
std::string formatFixed(double x, int digits);

// The shortest decimal text that reads back as the same double ("0.1", "2500", "1e+20").
std::string shortestText(double x);

// The description form of the original platform's doubles: the shortest
// round-trip digits, with ".0" on integral values ("3.0", "0.5", "1e+16", "1e-05").
std::string platformDescription(double x);

}  // namespace quorbelui::foundation
