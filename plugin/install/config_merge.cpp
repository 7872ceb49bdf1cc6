#include "plugin/install/config_merge.hpp"

#include <algorithm>
#include <array>
#include <optional>

#include "plugin/install/manifest_json.hpp"
#include "plugin/install/plugin_failure.hpp"
#include "plugin/install/plugin_files.hpp"
#include "platform/foundation/file_io.hpp"
#include "platform/foundation/json.hpp"
#include "platform/foundation/unicode.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kServerKey = "quorbelui";

// The configuration's top-level members; refuses what the installer must not
// rewrite. Bytes that are not UTF-8 are no JSON text: the reader would make
// them valid and the rewrite would put replacement characters in the file.
JsonObject readConfiguration(const std::filesystem::path& path, const std::string& bytes) {
  if (bytes.empty()) return {};
  if (!foundation::isValidUtf8(bytes)) throw PluginFailure::unparsableJson(path);
  ConfigValue root = [&] {
    try {
      return readConfigValue(bytes);
    } catch (const foundation::JsonError&) {
      throw PluginFailure::unparsableJson(path);
    }
  }();
  if (root.items() != nullptr) throw PluginFailure::notTopLevelObject(path);
  JsonObject* members = root.members();
  if (members == nullptr) throw PluginFailure::unparsableJson(path);
  return std::move(*members);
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
constexpr std::array<std::string_view, 6> kConfigMergeTransportMembers = {"args",      "command", "headers",
                                                                          "transport", "type",    "url"};

bool isTransportMember(std::string_view key) {
  return std::find(kConfigMergeTransportMembers.begin(), kConfigMergeTransportMembers.end(), key) !=
         kConfigMergeTransportMembers.end();
}

// The entry's members in place of the existing entry's transport, keeping the
// user's other members (env, disabled, unknown keys); false when nothing changes.
bool overlay(ConfigValue& existing, const JsonObject& entry) {
  const JsonObject* members = existing.members();
  if (members == nullptr) {
    existing = ConfigValue(entry);
    return true;
  }
  JsonObject merged = entry;
  for (const auto& [key, value] : *members)
    if (!isTransportMember(key)) merged.try_emplace(key, value);
  bool changed = merged != *members;
  existing = ConfigValue(std::move(merged));
  return changed;
}

// An entry that the installer could have written: started as a local command,
// with no member of another transport.
bool hasInstallersTransport(const ConfigValue& server) {
  const JsonObject* members = server.members();
  if (members == nullptr || !members->count("command")) return false;
  for (const char* foreign : {"url", "headers", "transport"})
    if (members->count(foreign)) return false;
  auto type = members->find("type");
  return type == members->end() || type->second == ConfigValue("stdio");
}

// The member `name` of an object value; null for a missing member or a value that is no object.
const ConfigValue* memberOf(const ConfigValue* value, std::string_view name) {
  const JsonObject* members = value == nullptr ? nullptr : value->members();
  if (members == nullptr) return nullptr;
  auto found = members->find(std::string(name));
  return found == members->end() ? nullptr : &found->second;
}

}  // namespace

JsonObject mcpServerEntry(const std::string& command, bool stdio) {
  JsonObject entry{{"args", ConfigValue::Array{ConfigValue("mcp")}}, {"command", ConfigValue(command)}};
  if (stdio) entry.emplace("type", ConfigValue("stdio"));
  return entry;
}

JsonObject zedServerEntry(const std::string& command) {
  return {{"command",
           ConfigValue(JsonObject{{"args", ConfigValue::Array{ConfigValue("mcp")}}, {"path", ConfigValue(command)}})}};
}

FileOperation mergeServerEntry(const std::filesystem::path& path, std::string_view containerKey,
                               const JsonObject& entry, mode_t defaultMode, bool dryRun) {
  std::optional<std::string> existing = readConfigurationBytes(path);
  JsonObject document = existing ? readConfiguration(path, *existing) : JsonObject();
  std::string container(containerKey);
  auto found = document.find(container);
  if (found != document.end() && found->second.members() == nullptr)
    throw PluginFailure::containerNotObject(containerKey, path);
  JsonObject servers = found != document.end() ? *found->second.members() : JsonObject();

  auto [server, inserted] = servers.try_emplace(std::string(kServerKey), ConfigValue(entry));
  bool changed = inserted || overlay(server->second, entry);
  if (existing && !changed) return {path.string(), FileChangeState::unchanged};
  document.insert_or_assign(container, ConfigValue(std::move(servers)));

  std::string bytes = prettyJsonDocument([&](foundation::JsonWriter& out) { writeJson(out, document); });
  FileChangeState state = changeState(existing, bytes);
  if (state != FileChangeState::unchanged && !dryRun)
    atomicWrite(bytes, path, false, existingPermissions(path).value_or(defaultMode));
  return {path.string(), state};
}

bool hasServerEntry(const std::filesystem::path& path, std::string_view containerKey, std::string_view serverKey) {
  try {
    std::optional<std::string> bytes = readExistingFile(path, kMaxConfigurationBytes);
    if (!bytes) return false;
    ConfigValue root = readConfigValue(*bytes);
    const ConfigValue* server = memberOf(memberOf(&root, containerKey), serverKey);
    return server != nullptr && hasInstallersTransport(*server);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace quorbelui::cli
