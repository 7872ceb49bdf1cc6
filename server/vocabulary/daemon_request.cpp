#include "server/vocabulary/daemon_request.hpp"

namespace quorbelui::cli {
namespace {

using foundation::JsonKeys;
using foundation::JsonMembers;
using foundation::JsonPath;
using foundation::JsonValue;
using foundation::JsonWriter;
using foundation::readBool;
using foundation::readDouble;
using foundation::readString;
using foundation::writeOptionalMember;

constexpr JsonKeys kActionKeys{"kind", "probe", "text", "value"};
constexpr JsonKeys kDaemonRequestKeys{"method",   "scenario",         "baseline", "action", "includeTree",
                                      "nodePath", "crossValidate",    "pixels",   "runner", "subject",
                                      "act",      "denySystemAccess", "live",     "web",    "id",
                                      "flowRun",  "checkProject",     "simulator"};

}  // namespace

void writeJson(JsonWriter& out, const DaemonAction& action) {
  out.beginObject();
  out.key("kind");
  out.string(action.kind);
  out.key("probe");
  out.string(action.probe);
  writeOptionalMember(out, "text", action.text);
  writeOptionalMember(out, "value", action.value);
  out.endObject();
}

// Keys in byte order.
void writeJson(JsonWriter& out, const DaemonRequest& request) {
  out.beginObject();
  writeOptionalMember(out, "act", request.act);
  writeOptionalMember(out, "action", request.action);
  writeOptionalMember(out, "baseline", request.baseline);
  writeOptionalMember(out, "checkProject", request.checkProject);
  writeOptionalMember(out, "crossValidate", request.crossValidate);
  writeOptionalMember(out, "denySystemAccess", request.denySystemAccess);
  writeOptionalMember(out, "flowRun", request.flowRun);
  writeOptionalMember(out, "id", request.id);
  writeOptionalMember(out, "includeTree", request.includeTree);
  writeOptionalMember(out, "live", request.live);
  out.key("method");
  out.string(request.method);
  writeOptionalMember(out, "nodePath", request.nodePath);
  writeOptionalMember(out, "pixels", request.pixels);
  writeOptionalMember(out, "runner", request.runner);
  writeOptionalMember(out, "scenario", request.scenario);
  writeOptionalMember(out, "simulator", request.simulator);
  writeOptionalMember(out, "subject", request.subject);
  writeOptionalMember(out, "web", request.web);
  out.endObject();
}

DaemonAction daemonActionFromJson(JsonValue json, const JsonPath& path) {
  JsonMembers<kActionKeys> members(json, path);
  DaemonAction action;
  action.kind = members.read("kind", readString);
  action.probe = members.read("probe", readString);
  action.text = members.readOptional("text", readString);
  action.value = members.readOptional("value", readDouble);
  return action;
}

DaemonRequest daemonRequestFromJson(JsonValue json, const JsonPath& path) {
  JsonMembers<kDaemonRequestKeys> members(json, path);
  DaemonRequest request;
  request.method = members.read("method", readString);
  request.scenario = members.readOptional("scenario", readString);
  request.baseline = members.readOptional("baseline", readBool);
  request.action = members.readOptional("action", daemonActionFromJson);
  request.includeTree = members.readOptional("includeTree", readBool);
  request.nodePath = members.readOptional("nodePath", readString);
  request.crossValidate = members.readOptional("crossValidate", readBool);
  request.pixels = members.readOptional("pixels", readBool);
  request.runner = members.readOptional("runner", readString);
  request.subject = members.readOptional("subject", readString);
  request.act = members.readOptional("act", readString);
  request.denySystemAccess = members.readOptional("denySystemAccess", readBool);
  request.live = members.readOptional("live", [](JsonValue v, const JsonPath& p) { return liveRequestFromJson(v, p); });
  request.web = members.readOptional("web", webRequestFromJson);
  request.flowRun = members.readOptional("flowRun", flowRunRequestFromJson);
  request.simulator = members.readOptional("simulator", simulatorRequestFromJson);
  request.checkProject = members.readOptional("checkProject", checkProjectRequestFromJson);
  request.id = members.readOptional("id", readString);
  return request;
}

}  // namespace quorbelui::cli
