#pragma once
// The plug-in bundle: the files that make the MCP server, the agent skill and
// the verification rules known to coding-agent harnesses and registries.

#include <string>
#include <string_view>
#include <vector>

namespace quorbelui::cli::PluginBundle {

struct Entry {
  // Relative to the bundle's root, "/" between components.
  std::string relativePath;
  std::string contents;
  bool executable = false;
  friend bool operator==(const Entry&, const Entry&) = default;
};

extern const std::string_view description;
extern const std::string_view homepageURL;
// The verification policy (rules/AGENTS.md and rules/GEMINI.md).
extern const std::string_view rulesMarkdown;
// The agent skill (SKILL.md).
extern const std::string_view skillMarkdown;
// The Cursor rule: its front matter, then the rules unchanged.
std::string cursorRuleMDC();
// The POSIX launcher that finds the installed program and runs its MCP server.
std::string launcherScript();
// The registry start configuration; its npx entry is pinned to the version.
std::string smitheryYaml(std::string_view version);

// The 21 files of the bundle, in their fixed order.
std::vector<Entry> files(std::string_view version);
// The manifest through which Grok Bot reaches a runner over SSH.
std::string grokBotBridgeManifest(std::string_view version);

}  // namespace quorbelui::cli::PluginBundle
