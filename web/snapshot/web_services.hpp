#pragma once
// The web-wide services the snapshot code leans on: strict number reading,
// the time-out scale, secret redaction and fresh UUIDs. Small local versions
// until the module's shared ones are in place; callers use only these names.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorbelui::web::snapshot_services {

// The number that the whole text spells in the C locale's strtod grammar, or
// nothing (empty text, leading white space or NUL, trailing characters).
std::optional<double> parseDouble(std::string_view text);

// The process-wide time-out factor from QUORBELUI_WEB_TIMEOUT_SCALE, 1...10.
double webTimeoutScale();

// The text with every non-empty secret, longest first, replaced by
// "[REDACTED]", also where the text shows it percent-encoded.
std::string clean(std::string_view text, const std::vector<std::string>& secrets);

// A new random version-4 UUID in its 36-character text form.
std::string randomUUID();

}  // namespace quorbelui::web::snapshot_services
