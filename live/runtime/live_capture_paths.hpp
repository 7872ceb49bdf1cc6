#pragma once
// The file checks of a window capture, made before any application is
// attached or launched: the destination names a PNG and replaces only a PNG
// (a regular file, no symbolic link followed); the baseline is a regular
// file small enough to read whole. Throws LiveRuntimeFailure.

#include <optional>
#include <string>

namespace quorbelui::cli {

void checkCapturePaths(const std::optional<std::string>& outputPath, const std::optional<std::string>& baselinePath);

}  // namespace quorbelui::cli
