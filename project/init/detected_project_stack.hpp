#pragma once
// The kind of project found under a project root, written in JSON as its raw value.

#include <optional>
#include <string_view>

namespace quorbelui::cli {

enum class DetectedProjectStack { astro, nextjs, sveltekit, vite, web, swiftpm, xcode, customURL, unknown };

// "astro", "nextjs", ..., "customURL", "unknown".
std::string_view rawValue(DetectedProjectStack stack);
// The stack whose raw value is exactly the text (letter case counts).
std::optional<DetectedProjectStack> detectedProjectStackFromRaw(std::string_view text);

}  // namespace quorbelui::cli
