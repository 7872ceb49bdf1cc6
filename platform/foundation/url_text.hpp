#pragma once
// URL texts split into their components (liburiparser underneath).

#include <optional>
#include <string>
#include <string_view>

namespace quorbelui::foundation {

// The URL put back together without its user, password, query and fragment:
// scheme and ":", "//" with host and port where the URL has an authority, then
// the path, each component keeping its text (percent-encoding included).
// Nothing when the text is not an absolute URL with a scheme.
std::optional<std::string> urlWithoutCredentialsQueryOrFragment(std::string_view text);

}  // namespace quorbelui::foundation
