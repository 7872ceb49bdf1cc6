#include "project/checks/project_checks.hpp"

#include <limits>

namespace quorbelui::cli {

using namespace foundation;

namespace {

constexpr JsonKeys kCheckKeys{"bundleId",   "colorScheme",   "contentSize", "denySystemAccess", "device",
                              "expectText", "height",        "kind",        "matrix",           "name",
                              "pid",        "reducedMotion", "runner",      "scenario",         "subject",
                              "surface",    "url",           "width"};

std::int32_t readInt32(JsonValue json, const JsonPath& path) {
  std::int64_t value = readInt64(json, path);
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    throw JsonError::typeMismatch("an integer within the signed 32-bit range", path);
  return static_cast<std::int32_t>(value);
}

}  // namespace

void writeJson(JsonWriter& out, const ProjectChecks::Check& check) {
  out.beginObject();
  writeOptionalMember(out, "bundleId", check.bundleId);
  writeOptionalMember(out, "colorScheme", check.colorScheme);
  writeOptionalMember(out, "contentSize", check.contentSize);
  writeOptionalMember(out, "denySystemAccess", check.denySystemAccess);
  writeOptionalMember(out, "device", check.device);
  writeOptionalMember(out, "expectText", check.expectText);
  writeOptionalMember(out, "height", check.height);
  out.key("kind");
  out.string(check.kind);
  writeOptionalMember(out, "matrix", check.matrix);
  out.key("name");
  out.string(check.name);
  writeOptionalMember(out, "pid", check.pid);
  writeOptionalMember(out, "reducedMotion", check.reducedMotion);
  writeOptionalMember(out, "runner", check.runner);
  writeOptionalMember(out, "scenario", check.scenario);
  writeOptionalMember(out, "subject", check.subject);
  writeOptionalMember(out, "surface", check.surface);
  writeOptionalMember(out, "url", check.url);
  writeOptionalMember(out, "width", check.width);
  out.endObject();
}

void writeJson(JsonWriter& out, const ProjectChecks& checks) {
  out.beginObject();
  out.key("checks");
  writeJsonList(out, checks.checks);
  out.endObject();
}

ProjectChecks::Check projectCheckFromJson(JsonValue json, const JsonPath& path) {
  JsonMembers<kCheckKeys> members(json, path);
  ProjectChecks::Check check;
  check.name = members.read("name", readString);
  check.kind = members.read("kind", readString);
  check.scenario = members.readOptional("scenario", readString);
  check.url = members.readOptional("url", readString);
  check.runner = members.readOptional("runner", readString);
  check.subject = members.readOptional("subject", readString);
  check.pid = members.readOptional("pid", readInt32);
  check.surface = members.readOptional("surface", readString);
  check.expectText = members.readOptional("expectText", readString);
  check.denySystemAccess = members.readOptional("denySystemAccess", readBool);
  check.device = members.readOptional("device", readString);
  check.bundleId = members.readOptional("bundleId", readString);
  check.contentSize = members.readOptional("contentSize", readString);
  check.width = members.readOptional("width", readInt64);
  check.height = members.readOptional("height", readInt64);
  check.colorScheme = members.readOptional("colorScheme", readString);
  check.reducedMotion = members.readOptional("reducedMotion", readBool);
  check.matrix = members.readOptional("matrix", readBool);
  return check;
}

}  // namespace quorbelui::cli
