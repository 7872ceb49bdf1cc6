#pragma once
// The release number of the system, shared by every program that states it.

#include <string_view>

namespace quorbelui::foundation::ReleaseVersion {

inline constexpr std::string_view current = "1.9.0";

}  // namespace quorbelui::foundation::ReleaseVersion
