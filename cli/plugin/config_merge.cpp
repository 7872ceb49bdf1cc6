#include "cli/plugin/config_merge.hpp"

#include <algorithm>
#include <array>
#include <optional>

#include "cli/plugin/manifest_json.hpp"
#include "cli/plugin/plugin_failure.hpp"
#include "cli/plugin/plugin_files.hpp"
#include "platform/foundation/file_io.hpp"
#include "platform/foundation/json.hpp"

namespace quorbelui::cli {
namespace {

using web::CDPValue;

constexpr std::string_view kServerKey = "quorbelui";

// The configuration's top-level members; refuses what the installer must not rewrite.
JsonObject readConfiguration(const std::filesystem::path& path, const std::string& bytes) {
  if (bytes.empty()) return {};
  try {
    foundation::JsonDocument document = foundation::parseJson(bytes);
    simdjson::dom::element root = document.root().element();
    if (root.is_array()) throw PluginFailure::notTopLevelObject(path);
    if (!root.is_object()) throw PluginFailure::unparsableJson(path);
    return web::readCDPObject(document.root(), {}, foundation::kMaxJsonNesting + 1);
  } catch (const foundation::JsonError&) {
    throw PluginFailure::unparsableJson(path);
  }
}

std::optional<std::string> readConfigurationBytes(const std::filesystem::path& path) {
  try {
    return readExistingFile(path, kMaxConfigurationBytes);
  } catch (const foundation::FileError& error) {
    if (error.errorCase() == foundation::FileError::Case::tooLarge) throw PluginFailure::unparsableJson(path);
    throw;
  }
}

// The members that say how a harness starts or reaches the server. They are
// the installer's alone: a stale "url" left beside a new "command" would keep
// the harness on the old transport.
constexpr std::array<std::string_view, 6> kTransportMembers = {"args",      "command", "headers",
                                                               "transport", "type",    "url"};

bool isTransportMember(std::string_view key) {
  return std::find(kTransportMembers.begin(), kTransportMembers.end(), key) != kTransportMembers.end();
}

// The entry's members in place of the existing entry's transport, keeping the
// user's other members (env, disabled, unknown keys); false when nothing changes.
bool overlay(CDPValue& existing, const JsonObject& entry) {
  const JsonObject* members = existing.get<JsonObject>();
  if (members == nullptr) {
    existing = CDPValue(entry);
    return true;
  }
  JsonObject merged = entry;
  for (const auto& [key, value] : *members)
    if (!isTransportMember(key)) merged.try_emplace(key, value);
  bool changed = merged != *members;
  existing = CDPValue(std::move(merged));
  return changed;
}

// An entry that the installer could have written: started as a local command,
// with no member of another transport.
bool hasInstallersTransport(simdjson::dom::element server) {
  simdjson::dom::object members;
  if (server.get_object().get(members) != simdjson::SUCCESS) return false;
  simdjson::dom::element member;
  if (members.at_key("command").get(member) != simdjson::SUCCESS) return false;
  for (std::string_view foreign : {"url", "headers", "transport"})
    if (members.at_key(foreign).get(member) == simdjson::SUCCESS) return false;
  if (members.at_key("type").get(member) != simdjson::SUCCESS) return true;
  std::string_view type;
  return member.get_string().get(type) == simdjson::SUCCESS && type == "stdio";
}

}  // namespace

JsonObject mcpServerEntry(const std::string& command, bool stdio) {
  JsonObject entry{{"args", CDPValue::Array{CDPValue("mcp")}}, {"command", CDPValue(command)}};
  if (stdio) entry.emplace("type", CDPValue("stdio"));
  return entry;
}

JsonObject zedServerEntry(const std::string& command) {
  return {{"command", CDPValue(JsonObject{{"args", CDPValue::Array{CDPValue("mcp")}}, {"path", CDPValue(command)}})}};
}

FileOperation mergeServerEntry(const std::filesystem::path& path, std::string_view containerKey,
                               const JsonObject& entry, mode_t defaultMode, bool dryRun) {
  std::optional<std::string> existing = readConfigurationBytes(path);
  JsonObject document = existing ? readConfiguration(path, *existing) : JsonObject();
  std::string container(containerKey);
  auto found = document.find(container);
  if (found != document.end() && found->second.get<JsonObject>() == nullptr)
    throw PluginFailure::containerNotObject(containerKey, path);
  JsonObject servers = found != document.end() ? *found->second.get<JsonObject>() : JsonObject();

  auto [server, inserted] = servers.try_emplace(std::string(kServerKey), CDPValue(entry));
  bool changed = inserted || overlay(server->second, entry);
  if (existing && !changed) return {path.string(), FileChangeState::unchanged};
  document.insert_or_assign(container, CDPValue(std::move(servers)));

  std::string bytes = prettyJsonDocument([&](foundation::JsonWriter& out) { web::writeJson(out, document); });
  FileChangeState state = changeState(existing, bytes);
  if (state != FileChangeState::unchanged && !dryRun)
    atomicWrite(bytes, path, false, existingPermissions(path).value_or(defaultMode));
  return {path.string(), state};
}

bool hasServerEntry(const std::filesystem::path& path, std::string_view containerKey, std::string_view serverKey) {
  try {
    std::optional<std::string> bytes = readExistingFile(path, kMaxConfigurationBytes);
    if (!bytes) return false;
    foundation::JsonDocument document = foundation::parseJson(*bytes);
    simdjson::dom::element root = document.root().element();
    if (!root.is_object()) return false;
    simdjson::dom::element container;
    if (root.get_object().at_key(containerKey).get(container) != simdjson::SUCCESS || !container.is_object())
      return false;
    simdjson::dom::element server;
    return container.get_object().at_key(serverKey).get(server) == simdjson::SUCCESS &&
           hasInstallersTransport(server);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace quorbelui::cli
