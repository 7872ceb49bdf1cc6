#pragma once
// The display form of the system's release number.

#include <string>
#include <string_view>

#include "platform/foundation/release_version.hpp"

namespace quorbelui::cli::ReleaseVersion {

using foundation::ReleaseVersion::current;

// "1.9.0 (schema 1.2)": the release with the payload schema version.
std::string display();

}  // namespace quorbelui::cli::ReleaseVersion
