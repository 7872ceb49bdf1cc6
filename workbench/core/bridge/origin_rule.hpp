#pragma once
// The origin rule: whether a frame's URI is the packaged page itself. True
// only for the main frame showing a file URI without query or fragment, with
// no host other than "localhost", whose standardized path is the page's.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quorbelui::workbench {

bool isTrustedPageURI(const std::optional<std::string>& uri, bool mainFrame, const std::filesystem::path& page);

// The standardized local path a file URI names; none for any other URI, or
// one with a query, a fragment or a host other than "localhost".
std::optional<std::filesystem::path> plainFileURIPath(std::string_view uri);

}  // namespace quorbelui::workbench
