#include "server/vocabulary/daemon_response.hpp"

#include "kernel/lint/quorbel_json.hpp"

namespace quorbelui::cli {
namespace {

using foundation::JsonKeys;
using foundation::JsonMembers;
using foundation::JsonPath;
using foundation::JsonValue;
using foundation::JsonWriter;

constexpr JsonKeys kResponseKeys{"ok", "id", "result", "error", "findings"};

std::vector<Finding> findingsFromJson(JsonValue json, const JsonPath& path) {
  return foundation::readJsonList<Finding>(json, path,
                                           [](JsonValue v, const JsonPath& p) { return findingFromJson(v, p); });
}

}  // namespace

// Keys in byte order.
void writeJson(JsonWriter& out, const DaemonResponse& response) {
  out.beginObject();
  writeOptionalMember(out, "error", response.error);
  if (response.findings) {
    out.key("findings");
    foundation::writeJsonList(out, *response.findings);
  }
  writeOptionalMember(out, "id", response.id);
  out.key("ok");
  out.boolean(response.ok);
  writeOptionalMember(out, "result", response.result);
  out.endObject();
}

DaemonResponse daemonResponseFromJson(JsonValue json, const JsonPath& path) {
  JsonMembers<kResponseKeys> members(json, path);
  DaemonResponse response;
  response.ok = members.read("ok", foundation::readBool);
  response.id = members.readOptional("id", foundation::readString);
  response.result =
      members.readOptional("result", [](JsonValue v, const JsonPath& p) { return daemonResultFromJson(v, p); });
  response.error = members.readOptional("error", foundation::readString);
  response.findings = members.readOptional("findings", findingsFromJson);
  return response;
}

}  // namespace quorbelui::cli
