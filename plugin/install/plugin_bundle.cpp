#include "plugin/install/plugin_bundle.hpp"

#include "plugin/install/manifest_json.hpp"
#include "plugin/install/plugin_settings.hpp"

namespace quorbelui::cli::PluginBundle {
namespace {

using foundation::JsonWriter;

constexpr std::string_view kName = "quorbelui";
constexpr std::string_view kDisplayName = "QuorbelUI";
constexpr std::string_view kCategory = "Developer Tools";
constexpr std::string_view kLauncher = "./bin/quorbelui-mcp.sh";
constexpr std::string_view kClaudeLauncher = "${CLAUDE_PLUGIN_ROOT}/bin/quorbelui-mcp.sh";
constexpr std::string_view kMarketplaceDescription = "Official QuorbelUI plugin marketplace for Claude Code.";
constexpr std::string_view kCursorMarketplaceName = "qorim-cursor-marketplace";
constexpr std::string_view kPluginSchemaPath = "/schemas/1.0.0/plugin.schema.json";
constexpr std::string_view kRegistrySchemaPath = "/mcp/schemas/server.json";
constexpr std::string_view kManifestSchemaPath = "/schema/v0.1.json";
constexpr std::string_view kManifestFormatVersion = "0.1";
constexpr std::string_view kCloudRunnerNote =
    "QuorbelUIKernel is platform-pure (Foundation-only) and compiles on Linux; macOS SwiftUI/AppKit/AX/Vision "
    "require a macOS WindowServer runner.";
constexpr std::string_view kDelegationCommand =
    "cf-ctl delegate --to coding-factory --task \"Run quorbelui check / verify\"";

const std::vector<std::string_view> kAllKeywords = {"quorbelui",       "swiftui",       "appkit",  "macos",
                                                    "ui-verification", "accessibility", "browser", "mcp"};
const std::vector<std::string_view> kKeywords = {"quorbelui", "swiftui", "appkit", "ui-verification", "browser", "mcp"};
const std::vector<std::string_view> kSuggestedPrompts = {
    "Verify every SwiftUI scenario in this project with QuorbelUI",
    "Open the local development server on port 3000 with QuorbelUI web_open and verify its layout and a clean console",
    "Inspect the running macOS app with QuorbelUI live_inspect and check for clipped or overlapping controls"};
const std::vector<std::string_view> kBridgeArguments = {"-T", "<mac-runner-host>", "~/.local/bin/quorbelui", "mcp"};

std::string url(std::string_view host, std::string_view path) { return std::string(host) + std::string(path); }

std::string pinnedPackage(std::string_view version) {
  return std::string(PluginSettings::packageReference) + "@" + std::string(version);
}

std::string genericManifest(std::string_view version) {
  return prettyJsonDocument([&](JsonWriter& out) {
    out.beginObject();
    writeMember(out, "$schema", url(PluginSettings::pluginSchemaHost, kPluginSchemaPath));
    writeAuthor(out);
    writeMember(out, "description", description);
    writeMember(out, "homepage", homepageURL);
    writeMember(out, "keywords", kAllKeywords);
    writeMember(out, "name", kName);
    writeMember(out, "version", version);
    out.endObject();
  });
}

std::string antigravityManifest(std::string_view version) {
  return prettyJsonDocument([&](JsonWriter& out) {
    out.beginObject();
    writeAuthor(out);
    writeMember(out, "category", kCategory);
    writeMember(out, "description", description);
    writeMember(out, "displayName", kDisplayName);
    writeMember(out, "homepage", homepageURL);
    writeMember(out, "keywords", kKeywords);
    writeMember(out, "mcpServers", "./.antigravity-plugin/mcp_config.json");
    writeMember(out, "name", kName);
    writeMember(out, "skills", std::vector<std::string_view>{"./skills"});
    writeMember(out, "suggestedPrompts", kSuggestedPrompts);
    writeMember(out, "version", version);
    out.endObject();
  });
}

std::string launcherConfiguration(std::string_view command) {
  return prettyJsonDocument([&](JsonWriter& out) {
    out.beginObject();
    out.key("mcpServers");
    out.beginObject();
    out.key("quorbelui");
    out.beginObject();
    writeMember(out, "args", std::vector<std::string_view>{});
    writeMember(out, "command", command);
    writeMember(out, "type", "stdio");
    out.endObject();
    out.endObject();
    out.endObject();
  });
}

// The manifests of Claude Code and Devin, which hold the same members.
std::string plainManifest(std::string_view version) {
  return prettyJsonDocument([&](JsonWriter& out) {
    out.beginObject();
    writeAuthor(out);
    writeMember(out, "description", description);
    writeMember(out, "homepage", homepageURL);
    writeMember(out, "keywords", kKeywords);
    writeMember(out, "name", kName);
    writeMember(out, "version", version);
    out.endObject();
  });
}

std::string claudeMarketplace(std::string_view version) {
  return prettyJsonDocument([&](JsonWriter& out) {
    out.beginObject();
    out.key("metadata");
    out.beginObject();
    writeMember(out, "description", kMarketplaceDescription);
    writeMember(out, "version", version);
    out.endObject();
    writeMember(out, "name", "quorbelui-marketplace");
    out.key("owner");
    out.beginObject();
    writeMember(out, "name", PluginSettings::makerName);
    writeMember(out, "url", PluginSettings::makerURL);
    out.endObject();
    out.key("plugins");
    out.beginArray();
    out.beginObject();
    writeMember(out, "description", description);
    writeMember(out, "homepage", homepageURL);
    writeMember(out, "name", kName);
    writeMember(out, "source", "./");
    writeMember(out, "version", version);
    out.endObject();
    out.endArray();
    out.endObject();
  });
}

std::string cursorManifest(std::string_view version) {
  return prettyJsonDocument([&](JsonWriter& out) {
    out.beginObject();
    writeAuthor(out, false);
    writeMember(out, "description", description);
    writeMember(out, "displayName", kDisplayName);
    writeMember(out, "homepage", homepageURL);
    writeMember(out, "keywords", kKeywords);
    writeMember(out, "mcpServers", "./mcp.json");
    writeMember(out, "name", kName);
    writeMember(out, "skills", "./skills/");
    writeMember(out, "version", version);
    out.endObject();
  });
}

std::string cursorMarketplace() {
  return prettyJsonDocument([&](JsonWriter& out) {
    out.beginObject();
    writeMember(out, "name", kCursorMarketplaceName);
    out.key("plugins");
    out.beginArray();
    out.beginObject();
    writeMember(out, "description", description);
    writeMember(out, "name", kName);
    writeMember(out, "source", ".");
    out.endObject();
    out.endArray();
    out.endObject();
  });
}

std::string vscodeConfiguration() {
  return prettyJsonDocument([&](JsonWriter& out) {
    out.beginObject();
    out.key("servers");
    out.beginObject();
    out.key("quorbelui");
    out.beginObject();
    writeMcpArguments(out);
    writeMember(out, "command", kName);
    writeMember(out, "type", "stdio");
    out.endObject();
    out.endObject();
    out.endObject();
  });
}

std::string geminiExtension(std::string_view version) {
  return prettyJsonDocument([&](JsonWriter& out) {
    out.beginObject();
    writeMember(out, "contextFileName", "rules/GEMINI.md");
    writeMember(out, "description", description);
    out.key("mcpServers");
    out.beginObject();
    out.key("quorbelui");
    out.beginObject();
    writeMcpArguments(out);
    writeMember(out, "command", kName);
    out.endObject();
    out.endObject();
    writeMember(out, "name", kName);
    writeMember(out, "version", version);
    out.endObject();
  });
}

std::string registryDescriptor() {
  return prettyJsonDocument([&](JsonWriter& out) {
    out.beginObject();
    writeMember(out, "$schema", url(PluginSettings::registrySchemaHost, kRegistrySchemaPath));
    writeMember(out, "maintainers",
                std::vector<std::string_view>{PluginSettings::firstMaintainer, PluginSettings::secondMaintainer});
    out.endObject();
  });
}

std::string mcpManifest(std::string_view version) {
  std::string package = pinnedPackage(version);
  return prettyJsonDocument([&](JsonWriter& out) {
    out.beginObject();
    writeMember(out, "$schema", url(PluginSettings::manifestSchemaHost, kManifestSchemaPath));
    out.key("install");
    out.beginArray();
    out.beginObject();
    writeMcpArguments(out);
    writeMember(out, "command", kName);
    writeMember(out, "method", "binary");
    writeMember(out, "platforms", std::vector<std::string_view>{"linux"});
    out.key("priority");
    out.integer(0);
    out.endObject();
    out.beginObject();
    writeMember(out, "args", std::vector<std::string_view>{"-y", package});
    writeMember(out, "command", "npx");
    writeMember(out, "method", "npm");
    writeMember(out, "package", PluginSettings::packageReference);
    out.key("priority");
    out.integer(1);
    out.endObject();
    out.endArray();
    out.key("server");
    out.beginObject();
    writeMember(out, "description", description);
    writeMember(out, "displayName", kDisplayName);
    writeMember(out, "homepage", homepageURL);
    writeMember(out, "name", kName);
    writeMember(out, "version", version);
    out.endObject();
    writeMember(out, "transport", "stdio");
    writeMember(out, "version", kManifestFormatVersion);
    out.endObject();
  });
}

}  // namespace

std::vector<Entry> files(std::string_view version) {
  std::string launcherConfig = launcherConfiguration(kLauncher);
  std::string rules(rulesMarkdown);
  return {
      {"plugin.json", genericManifest(version), false},
      {".antigravity-plugin/plugin.json", antigravityManifest(version), false},
      {".antigravity-plugin/mcp_config.json", launcherConfig, false},
      {"mcp_config.json", launcherConfig, false},
      {".claude-plugin/plugin.json", plainManifest(version), false},
      {".claude-plugin/marketplace.json", claudeMarketplace(version), false},
      {".cursor-plugin/plugin.json", cursorManifest(version), false},
      {".cursor-plugin/marketplace.json", cursorMarketplace(), false},
      {".devin-plugin/plugin.json", plainManifest(version), false},
      {".vscode/mcp.json", vscodeConfiguration(), false},
      {"gemini-extension.json", geminiExtension(version), false},
      {"glama.json", registryDescriptor(), false},
      {"mcp-manifest.json", mcpManifest(version), false},
      {".mcp.json", launcherConfiguration(kClaudeLauncher), false},
      {"mcp.json", launcherConfig, false},
      {"smithery.yaml", smitheryYaml(version), false},
      {"bin/quorbelui-mcp.sh", launcherScript(), true},
      {"rules/AGENTS.md", rules, false},
      {"rules/GEMINI.md", rules, false},
      {"rules/quorbelui-verify.mdc", cursorRuleMDC(), false},
      {"skills/quorbelui-verify/SKILL.md", std::string(skillMarkdown), false},
  };
}

std::string grokBotBridgeManifest(std::string_view version) {
  return prettyJsonDocument([&](JsonWriter& out) {
    out.beginObject();
    out.key("bridge");
    out.beginObject();
    writeMember(out, "cloudWebRunnerNote", kCloudRunnerNote);
    writeMember(out, "delegationCommand", kDelegationCommand);
    out.key("sshStdioMCP");
    out.beginObject();
    writeMember(out, "args", kBridgeArguments);
    writeMember(out, "command", "ssh");
    writeMember(out, "type", "stdio");
    out.endObject();
    out.endObject();
    writeMember(out, "executionModel", "remote-mac-runner-bridge");
    writeMember(out, "harness", "grok-bot");
    writeMember(out, "homepage", homepageURL);
    writeMember(out, "name", kName);
    writeMember(out, "version", version);
    out.endObject();
  });
}

}  // namespace quorbelui::cli::PluginBundle
