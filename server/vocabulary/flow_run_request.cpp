#include "server/vocabulary/flow_run_request.hpp"

#include "platform/foundation/json_members.hpp"

namespace quorbelui::cli {
namespace {

using foundation::JsonPath;
using foundation::JsonValue;
using foundation::readString;
using foundation::writeOptionalMember;

constexpr foundation::JsonKeys kFlowRunRequestKeys{"specPath", "specJSON", "name",      "scenario",
                                                   "url",      "actions",  "expectText"};

}  // namespace

// Keys in byte order.
void writeJson(foundation::JsonWriter& out, const FlowRunRequest& request) {
  out.beginObject();
  if (request.actions) {
    out.key("actions");
    out.strings(*request.actions);
  }
  writeOptionalMember(out, "expectText", request.expectText);
  writeOptionalMember(out, "name", request.name);
  writeOptionalMember(out, "scenario", request.scenario);
  writeOptionalMember(out, "specJSON", request.specJSON);
  writeOptionalMember(out, "specPath", request.specPath);
  writeOptionalMember(out, "url", request.url);
  out.endObject();
}

FlowRunRequest flowRunRequestFromJson(JsonValue json, const JsonPath& path) {
  foundation::JsonMembers<kFlowRunRequestKeys> members(json, path);
  FlowRunRequest request;
  request.specPath = members.readOptional("specPath", readString);
  request.specJSON = members.readOptional("specJSON", readString);
  request.name = members.readOptional("name", readString);
  request.scenario = members.readOptional("scenario", readString);
  request.url = members.readOptional("url", readString);
  request.actions = members.readOptional("actions", [](JsonValue value, const JsonPath& at) {
    return foundation::readJsonList<std::string>(value, at, readString);
  });
  request.expectText = members.readOptional("expectText", readString);
  return request;
}

}  // namespace quorbelui::cli
