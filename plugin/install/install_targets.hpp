#pragma once
// What installing into each harness writes, step by step, as data.

#include <string_view>
#include <vector>

#include <sys/types.h>

#include "plugin/install/plugin_harness.hpp"

namespace quorbelui::cli {

struct InstallStep {
  enum class How { merge, text, codex, bundle };
  enum class Content {
    serverEntry,
    stdioServerEntry,
    zedEntry,
    codexSection,
    skill,
    rules,
    cursorRule,
    antigravityUserManifest,
    antigravityProjectManifest,
    geminiExtensionManifest,
    grokBotBridgeManifest,
    bundle,
  };
  // Where the path starts: the scope's base directory, or the user's
  // configuration folder ($XDG_CONFIG_HOME).
  enum class Anchor { base, configHome };

  How how;
  Content content;
  Anchor anchor;
  std::string_view path;
  // The member that holds the servers, for a merge.
  std::string_view containerKey;
  // The mode of a configuration the step creates.
  mode_t mode;
  // Left out when the user's Gemini configuration registers the server already.
  bool skippedWhenGeminiRegisters = false;
};

// The steps for the harness in the scope, in order; none for a scope the
// harness does not support.
std::vector<InstallStep> installSteps(PluginHarness harness, PluginScope scope);

}  // namespace quorbelui::cli
