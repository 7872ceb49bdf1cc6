#pragma once
// The release number of the system and its display form.

#include <string>
#include <string_view>

namespace quorbelui::cli::ReleaseVersion {

inline constexpr std::string_view current = "1.9.0";

// "1.9.0 (schema 1.2)": the release with the payload schema version.
std::string display();

}  // namespace quorbelui::cli::ReleaseVersion
