#include "live/runtime/live_request.hpp"

#include <cmath>

#include "runtime/environment/live_runtime_failure.hpp"
#include "platform/foundation/unicode.hpp"

namespace quorbelui::cli {
namespace live_request_texts {

constexpr std::string_view kTimeout = "timeout must be in (0, 60] seconds";
constexpr std::string_view kPid = "pid must be positive";
constexpr std::string_view kExpectText = "expected text must not be empty";
constexpr std::string_view kDetail = "detail must be summary, delta or full";
constexpr std::string_view kMaxFindings = "max_findings must not be negative";
constexpr std::string_view kAllSurfaces = "select one surface, not all";

}  // namespace live_request_texts

namespace {

using foundation::JsonKeys;
using foundation::JsonMembers;
using foundation::JsonPath;
using foundation::JsonValue;
using foundation::JsonWriter;
using foundation::readBool;
using foundation::readDouble;
using foundation::readInt64;
using foundation::readString;
using foundation::writeOptionalMember;

constexpr JsonKeys kLiveRequestKeys{
    "pid",          "app",        "surface",           "path",     "action",   "value",           "expectText",
    "timeout",      "detail",     "maxFindings",       "target",   "navigate", "navigateSurface", "outputPath",
    "baselinePath", "targetText", "includeRectangles", "activate", "script",   "language",        "allowMenuActivate"};

std::int32_t readPid(JsonValue value, const JsonPath& path) {
  std::int64_t pid = readInt64(value, path);
  if (pid < INT32_MIN || pid > INT32_MAX) throw foundation::JsonError::typeMismatch("Int32", path);
  return static_cast<std::int32_t>(pid);
}

void refuseRequest(std::string_view text) { throw LiveRuntimeFailure::invalidRequest(std::string(text)); }

}  // namespace

LiveTarget LiveRequest::validatedTarget() const {
  using namespace live_request_texts;
  if (!std::isfinite(timeout) || timeout <= 0 || timeout > 60) refuseRequest(kTimeout);
  if (pid && *pid <= 0) refuseRequest(kPid);
  if (expectText && expectText->empty()) refuseRequest(kExpectText);
  if (detail && *detail != "summary" && *detail != "delta" && *detail != "full") refuseRequest(kDetail);
  if (maxFindings && *maxFindings < 0) refuseRequest(kMaxFindings);
  LiveTarget target;
  target.pid = pid;
  target.app = app;
  target.timeout = timeout;
  target.surface = surface;
  target.validate();
  if (foundation::toLowerCase(surface) == "all") refuseRequest(kAllSurfaces);
  return target;
}

// Keys in byte order.
void writeJson(JsonWriter& out, const LiveRequest& request) {
  out.beginObject();
  writeOptionalMember(out, "action", request.action);
  writeOptionalMember(out, "activate", request.activate);
  writeOptionalMember(out, "allowMenuActivate", request.allowMenuActivate);
  writeOptionalMember(out, "app", request.app);
  writeOptionalMember(out, "baselinePath", request.baselinePath);
  writeOptionalMember(out, "detail", request.detail);
  writeOptionalMember(out, "expectText", request.expectText);
  writeOptionalMember(out, "includeRectangles", request.includeRectangles);
  writeOptionalMember(out, "language", request.language);
  writeOptionalMember(out, "maxFindings", request.maxFindings);
  writeOptionalMember(out, "navigate", request.navigate);
  writeOptionalMember(out, "navigateSurface", request.navigateSurface);
  writeOptionalMember(out, "outputPath", request.outputPath);
  writeOptionalMember(out, "path", request.path);
  writeOptionalMember(out, "pid", request.pid);
  writeOptionalMember(out, "script", request.script);
  out.key("surface");
  out.string(request.surface);
  writeOptionalMember(out, "target", request.target);
  writeOptionalMember(out, "targetText", request.targetText);
  out.key("timeout");
  out.number(request.timeout);
  writeOptionalMember(out, "value", request.value);
  out.endObject();
}

LiveRequest liveRequestFromJson(JsonValue json, const JsonPath& path) {
  JsonMembers<kLiveRequestKeys> members(json, path);
  LiveRequest request;
  request.pid = members.readOptional("pid", readPid);
  request.app = members.readOptional("app", readString);
  request.surface = members.read("surface", readString);
  request.path = members.readOptional("path", readString);
  request.action = members.readOptional("action", readString);
  request.value = members.readOptional("value", readString);
  request.expectText = members.readOptional("expectText", readString);
  request.timeout = members.read("timeout", readDouble);
  request.detail = members.readOptional("detail", readString);
  request.maxFindings = members.readOptional("maxFindings", readInt64);
  request.target = members.readOptional("target", readString);
  request.navigate = members.readOptional("navigate", readString);
  request.navigateSurface = members.readOptional("navigateSurface", readString);
  request.outputPath = members.readOptional("outputPath", readString);
  request.baselinePath = members.readOptional("baselinePath", readString);
  request.targetText = members.readOptional("targetText", readString);
  request.includeRectangles = members.readOptional("includeRectangles", readBool);
  request.activate = members.readOptional("activate", readBool);
  request.script = members.readOptional("script", readString);
  request.language = members.readOptional("language", readString);
  request.allowMenuActivate = members.readOptional("allowMenuActivate", readBool);
  return request;
}

}  // namespace quorbelui::cli
