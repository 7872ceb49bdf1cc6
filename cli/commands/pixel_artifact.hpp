#pragma once
// The PNG files of pixel captures, written under a root's capture folder.

#include <string>
#include <string_view>

namespace quorbelui::cli::PixelArtifact {

// The capture folder under a root.
inline constexpr std::string_view directory = "logs/pixel-renders";

// The file-name stem of a scenario name, one user-perceived character at a
// time: a letter or a number stays whole, "-" and "_" stay, anything else
// becomes "-". Nothing is trimmed or shortened.
std::string stem(std::string_view scenarioName);

}  // namespace quorbelui::cli::PixelArtifact
