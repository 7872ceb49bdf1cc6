#include "web/session/web_handoff_report.hpp"

#include "platform/foundation/json_members.hpp"
#include "web/session/web_session_info.hpp"

namespace quorbelui::web {
namespace {

constexpr foundation::JsonKeys kWebHandoffReportKeys{"matchedCondition", "mode", "pid", "profile", "url"};

}  // namespace

void writeJson(foundation::JsonWriter& out, const WebHandoffReport& report) {
  out.beginObject();
  out.key("matchedCondition");
  out.string(report.matchedCondition);
  out.key("mode");
  out.string(report.mode);
  out.key("pid");
  out.integer(report.pid);
  out.key("profile");
  out.string(report.profile);
  out.key("url");
  out.string(report.url);
  out.endObject();
}

WebHandoffReport readWebHandoffReport(foundation::JsonValue value, const foundation::JsonPath& path) {
  const foundation::JsonMembers<kWebHandoffReportKeys> members(value, path);
  WebHandoffReport report;
  report.matchedCondition = members.read("matchedCondition", foundation::readString);
  report.mode = members.read("mode", foundation::readString);
  report.pid = members.read("pid", readProcessID);
  report.profile = members.read("profile", foundation::readString);
  report.url = members.read("url", foundation::readString);
  return report;
}

}  // namespace quorbelui::web
