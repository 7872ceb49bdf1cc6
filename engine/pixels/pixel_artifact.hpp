#pragma once
// The PNG files of pixel captures, written under a root's capture folder.

#include <filesystem>
#include <string>
#include <string_view>

#include "probe/pixels/pixel_capture.hpp"

namespace quorbelui::cli::PixelArtifact {

// The capture folder under a root.
inline constexpr std::string_view directory = "logs/pixel-renders";

// The file-name stem of a scenario name, one user-perceived character at a
// time: a letter or a number stays whole, "-" and "_" stay, anything else
// becomes "-". Nothing is trimmed or shortened.
std::string stem(std::string_view scenarioName);

// Writes the capture's PNG as "<stem>-<content hash>.png" in the folder
// (created with its parents), atomically, so that a name never holds a
// partial image; replaces a file of that name. Returns the file's path.
// Throws PixelCompareError::artifactWriteFailed with the folder and the reason.
std::string write(const probe::PixelCapture& capture, const std::filesystem::path& under);

}  // namespace quorbelui::cli::PixelArtifact
