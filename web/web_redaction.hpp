#pragma once
// Takes secrets and the private parts of URLs out of texts before they leave a web session.

#include <string>
#include <string_view>
#include <vector>

namespace quorbelui::web::WebRedaction {

inline constexpr std::string_view kRedactedMarker = "[REDACTED]";
inline constexpr std::string_view kURLMarker = "[URL]";

// Replaces every secret (longest first), plainly and where the text shows it
// percent-encoded, by "[REDACTED]"; then replaces every http, https or file URL
// by its safe form. Empty secrets are ignored.
std::string clean(std::string_view text, const std::vector<std::string>& secrets);

// The URL without user, password, query and fragment, or "[URL]" when it does
// not parse as a URL.
std::string safeURL(std::string_view url);

}  // namespace quorbelui::web::WebRedaction
