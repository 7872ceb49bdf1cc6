#pragma once
// Small helpers of the swap's private files: the per-user temporary folder
// and hashes compared without regard to letter case.

#include <string>
#include <string_view>

namespace quorbelui::cli {

// $TMPDIR when set and not empty, else /tmp; no trailing slash.
std::string temporaryFolder();
// ASCII letters lower-cased, other bytes unchanged.
std::string asciiLowercased(std::string_view text);

}  // namespace quorbelui::cli
