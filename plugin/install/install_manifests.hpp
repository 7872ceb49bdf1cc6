#pragma once
// The manifests written when installing into Antigravity and Gemini CLI.

#include <string>
#include <string_view>

namespace quorbelui::cli {

// With `pointToMcpConfig` it names the plug-in's MCP configuration.
std::string antigravityUserManifest(std::string_view version, bool pointToMcpConfig);
std::string antigravityProjectManifest(std::string_view version);
// The extension registers the server with the command.
std::string geminiExtensionManifest(std::string_view version, const std::string& command);

}  // namespace quorbelui::cli
