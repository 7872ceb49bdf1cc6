#include "server/vocabulary/check_project_request.hpp"

#include "platform/foundation/json_members.hpp"

namespace quorbelui::cli {
namespace {

using foundation::JsonPath;
using foundation::JsonValue;
using foundation::readString;
using foundation::writeOptionalMember;

constexpr foundation::JsonKeys kCheckProjectRequestKeys{"root", "filter", "matrix", "matrixPreset", "format"};
constexpr foundation::JsonKeys kCheckProjectResultKeys{"status", "format", "output", "report"};

}  // namespace

// Keys in byte order.
void writeJson(foundation::JsonWriter& out, const CheckProjectRequest& request) {
  out.beginObject();
  writeOptionalMember(out, "filter", request.filter);
  writeOptionalMember(out, "format", request.format);
  if (request.matrix) {
    out.key("matrix");
    out.boolean(*request.matrix);
  }
  writeOptionalMember(out, "matrixPreset", request.matrixPreset);
  writeOptionalMember(out, "root", request.root);
  out.endObject();
}

CheckProjectRequest checkProjectRequestFromJson(JsonValue json, const JsonPath& path) {
  foundation::JsonMembers<kCheckProjectRequestKeys> members(json, path);
  CheckProjectRequest request;
  request.root = members.readOptional("root", readString);
  request.filter = members.readOptional("filter", readString);
  request.matrix = members.readOptional("matrix", foundation::readBool);
  request.matrixPreset = members.readOptional("matrixPreset", readString);
  request.format = members.readOptional("format", readString);
  return request;
}

void writeJson(foundation::JsonWriter& out, const CheckProjectMCPResult& result) {
  out.beginObject();
  out.key("format");
  out.string(result.format);
  out.key("output");
  out.string(result.output);
  out.key("report");
  writeJson(out, result.report);
  out.key("status");
  out.string(result.status);
  out.endObject();
}

CheckProjectMCPResult checkProjectMCPResultFromJson(JsonValue json, const JsonPath& path) {
  foundation::JsonMembers<kCheckProjectResultKeys> members(json, path);
  std::string status = members.read("status", readString);
  std::string format = members.read("format", readString);
  std::string output = members.read("output", readString);
  ProjectCheckReport report =
      members.read("report", [](JsonValue v, const JsonPath& p) { return projectCheckReportFromJson(v, p); });
  return CheckProjectMCPResult{std::move(status), std::move(format), std::move(output), std::move(report)};
}

}  // namespace quorbelui::cli
