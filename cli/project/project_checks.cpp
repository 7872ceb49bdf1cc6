#include "cli/project/project_checks.hpp"

#include <limits>

namespace quorbelui::cli {

using namespace foundation;

namespace {

template <typename T>
void putOptional(Json& json, std::string_view key, const std::optional<T>& value) {
  if (value) json[std::string(key)] = *value;
}

std::optional<std::string> optionalString(const Json& json, std::string_view key, const JsonPath& path) {
  if (const Json* value = optionalMember(json, key)) return readString(*value, path.key(key));
  return std::nullopt;
}

std::optional<bool> optionalBool(const Json& json, std::string_view key, const JsonPath& path) {
  if (const Json* value = optionalMember(json, key)) return readBool(*value, path.key(key));
  return std::nullopt;
}

std::optional<std::int64_t> optionalInt64(const Json& json, std::string_view key, const JsonPath& path) {
  if (const Json* value = optionalMember(json, key)) return readInt64(*value, path.key(key));
  return std::nullopt;
}

std::optional<std::int32_t> optionalInt32(const Json& json, std::string_view key, const JsonPath& path) {
  auto value = optionalInt64(json, key, path);
  if (!value) return std::nullopt;
  if (*value < std::numeric_limits<std::int32_t>::min() || *value > std::numeric_limits<std::int32_t>::max())
    throwTypeMismatch("an integer within the signed 32-bit range", path.key(key));
  return static_cast<std::int32_t>(*value);
}

}  // namespace

Json toJson(const ProjectChecks::Check& check) {
  Json json{{"name", check.name}, {"kind", check.kind}};
  putOptional(json, "scenario", check.scenario);
  putOptional(json, "url", check.url);
  putOptional(json, "runner", check.runner);
  putOptional(json, "subject", check.subject);
  putOptional(json, "pid", check.pid);
  putOptional(json, "surface", check.surface);
  putOptional(json, "expectText", check.expectText);
  putOptional(json, "denySystemAccess", check.denySystemAccess);
  putOptional(json, "device", check.device);
  putOptional(json, "bundleId", check.bundleId);
  putOptional(json, "contentSize", check.contentSize);
  putOptional(json, "width", check.width);
  putOptional(json, "height", check.height);
  putOptional(json, "colorScheme", check.colorScheme);
  putOptional(json, "reducedMotion", check.reducedMotion);
  putOptional(json, "matrix", check.matrix);
  return json;
}

Json toJson(const ProjectChecks& checks) {
  Json list = Json::array();
  for (const auto& check : checks.checks) list.push_back(toJson(check));
  return Json{{"checks", std::move(list)}};
}

ProjectChecks::Check projectCheckFromJson(const Json& json, const JsonPath& path) {
  ProjectChecks::Check check;
  check.name = readString(requireMember(json, "name", path), path.key("name"));
  check.kind = readString(requireMember(json, "kind", path), path.key("kind"));
  check.scenario = optionalString(json, "scenario", path);
  check.url = optionalString(json, "url", path);
  check.runner = optionalString(json, "runner", path);
  check.subject = optionalString(json, "subject", path);
  check.pid = optionalInt32(json, "pid", path);
  check.surface = optionalString(json, "surface", path);
  check.expectText = optionalString(json, "expectText", path);
  check.denySystemAccess = optionalBool(json, "denySystemAccess", path);
  check.device = optionalString(json, "device", path);
  check.bundleId = optionalString(json, "bundleId", path);
  check.contentSize = optionalString(json, "contentSize", path);
  check.width = optionalInt64(json, "width", path);
  check.height = optionalInt64(json, "height", path);
  check.colorScheme = optionalString(json, "colorScheme", path);
  check.reducedMotion = optionalBool(json, "reducedMotion", path);
  check.matrix = optionalBool(json, "matrix", path);
  return check;
}

}  // namespace quorbelui::cli
