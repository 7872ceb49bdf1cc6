#include "cli/plugin/config_merge.hpp"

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

// Sets the entry's members in the existing entry; false when each already held that value.
bool overlay(CDPValue& existing, const JsonObject& entry) {
  const JsonObject* members = existing.get<JsonObject>();
  if (members == nullptr) {
    existing = CDPValue(entry);
    return true;
  }
  JsonObject merged = *members;
  bool changed = false;
  for (const auto& [key, value] : entry) {
    auto found = merged.find(key);
    if (found != merged.end() && found->second == value) continue;
    merged.insert_or_assign(key, value);
    changed = true;
  }
  existing = CDPValue(std::move(merged));
  return changed;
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
    return container.get_object().at_key(serverKey).get(server) == simdjson::SUCCESS;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace quorbelui::cli
