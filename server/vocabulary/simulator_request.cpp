#include "server/vocabulary/simulator_request.hpp"

#include "platform/foundation/json_members.hpp"

namespace quorbelui::cli {
namespace {

using foundation::JsonPath;
using foundation::JsonValue;
using foundation::readDouble;
using foundation::readString;
using foundation::writeOptionalMember;

constexpr foundation::JsonKeys kSimulatorRequestKeys{"device", "bundleId", "appearance", "contentSize",
                                                     "expectText", "action", "value", "x", "y", "endX", "endY"};

}  // namespace

// Keys in byte order.
void writeJson(foundation::JsonWriter& out, const SimulatorRequest& request) {
  out.beginObject();
  writeOptionalMember(out, "action", request.action);
  writeOptionalMember(out, "appearance", request.appearance);
  writeOptionalMember(out, "bundleId", request.bundleId);
  writeOptionalMember(out, "contentSize", request.contentSize);
  writeOptionalMember(out, "device", request.device);
  writeOptionalMember(out, "endX", request.endX);
  writeOptionalMember(out, "endY", request.endY);
  writeOptionalMember(out, "expectText", request.expectText);
  writeOptionalMember(out, "value", request.value);
  writeOptionalMember(out, "x", request.x);
  writeOptionalMember(out, "y", request.y);
  out.endObject();
}

SimulatorRequest simulatorRequestFromJson(JsonValue json, const JsonPath& path) {
  foundation::JsonMembers<kSimulatorRequestKeys> members(json, path);
  SimulatorRequest request;
  request.device = members.readOptional("device", readString);
  request.bundleId = members.readOptional("bundleId", readString);
  request.appearance = members.readOptional("appearance", readString);
  request.contentSize = members.readOptional("contentSize", readString);
  request.expectText = members.readOptional("expectText", readString);
  request.action = members.readOptional("action", readString);
  request.value = members.readOptional("value", readString);
  request.x = members.readOptional("x", readDouble);
  request.y = members.readOptional("y", readDouble);
  request.endX = members.readOptional("endX", readDouble);
  request.endY = members.readOptional("endY", readDouble);
  return request;
}

}  // namespace quorbelui::cli
