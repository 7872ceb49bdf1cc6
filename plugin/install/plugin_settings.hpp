#pragma once
// The build's settings that the plug-in files carry: who makes the product,
// where it lives, and how registries fetch it.

#include <string_view>

namespace quorbelui::cli::PluginSettings {

inline constexpr std::string_view makerName = "QuorbelUI";
inline constexpr std::string_view makerURL = "https://quorbelui.dev";
inline constexpr std::string_view homepageURL = "https://quorbelui.dev";
inline constexpr std::string_view firstMaintainer = "quorbelui";
inline constexpr std::string_view secondMaintainer = "quorbelui-release";
// The package that registries start through npx.
inline constexpr std::string_view packageReference = "@quorbelui/mcp";
inline constexpr std::string_view pluginSchemaHost = "https://schemas.quorbelui.dev";
inline constexpr std::string_view registrySchemaHost = "https://registry.quorbelui.dev";
inline constexpr std::string_view manifestSchemaHost = "https://manifest.quorbelui.dev";

}  // namespace quorbelui::cli::PluginSettings
