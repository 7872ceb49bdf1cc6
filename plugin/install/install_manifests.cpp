#include "plugin/install/install_manifests.hpp"

#include <vector>

#include "plugin/install/json_string_literal.hpp"
#include "plugin/install/manifest_json.hpp"
#include "plugin/install/plugin_bundle.hpp"

namespace quorbelui::cli {
namespace {

using foundation::JsonWriter;

constexpr std::string_view kName = "quorbelui";

}  // namespace

std::string antigravityUserManifest(std::string_view version, bool pointToMcpConfig) {
  return prettyJsonDocument([&](JsonWriter& out) {
    out.beginObject();
    writeAuthor(out);
    writeMember(out, "category", "Developer Tools");
    writeMember(out, "description", PluginBundle::description);
    writeMember(out, "displayName", "QuorbelUI");
    writeMember(out, "homepage", PluginBundle::homepageURL);
    if (pointToMcpConfig) writeMember(out, "mcpServers", "./.antigravity-plugin/mcp_config.json");
    writeMember(out, "name", kName);
    writeMember(out, "skills", std::vector<std::string_view>{"./skills"});
    writeMember(out, "version", version);
    out.endObject();
  });
}

std::string antigravityProjectManifest(std::string_view version) {
  return prettyJsonDocument([&](JsonWriter& out) {
    out.beginObject();
    writeAuthor(out);
    writeMember(out, "description", PluginBundle::description);
    writeMember(out, "name", kName);
    writeMember(out, "version", version);
    out.endObject();
  });
}

std::string geminiExtensionManifest(std::string_view version, const std::string& command) {
  // Refuses a command that is not UTF-8 before anything is built.
  jsonStringLiteral(command);
  return prettyJsonDocument([&](JsonWriter& out) {
    out.beginObject();
    writeMember(out, "contextFileName", "rules/AGENTS.md");
    writeMember(out, "description", PluginBundle::description);
    out.key("mcpServers");
    out.beginObject();
    out.key("quorbelui");
    out.beginObject();
    writeMcpArguments(out);
    writeMember(out, "command", command);
    out.endObject();
    out.endObject();
    writeMember(out, "name", kName);
    writeMember(out, "version", version);
    out.endObject();
  });
}

}  // namespace quorbelui::cli
