#include "witness/scripting/live_script_report.hpp"

#include "kernel/lint/quorbel_json.hpp"
#include "platform/foundation/json_members.hpp"

namespace quorbelui::witness {

void writeJson(foundation::JsonWriter& out, const LiveScriptReport& report) {
  out.beginObject();
  out.key("durationMs");
  out.number(report.durationMs);
  out.key("exitCode");
  out.integer(report.exitCode);
  out.key("language");
  out.string(report.language);
  if (report.quorbel) {
    out.key("quorbel");
    quorbelui::writeJson(out, *report.quorbel);
  }
  out.key("screenLocked");
  out.boolean(report.screenLocked);
  out.key("stderr");
  out.string(report.standardError);
  out.key("stdout");
  out.string(report.standardOutput);
  out.endObject();
}

LiveScriptReport readLiveScriptReport(foundation::JsonValue value, const foundation::JsonPath& path) {
  static constexpr foundation::JsonKeys kKeys{"durationMs",   "exitCode", "language", "quorbel",
                                              "screenLocked", "stderr",   "stdout"};
  const foundation::JsonMembers<kKeys> members(value, path);
  LiveScriptReport report;
  report.language = members.read("language", foundation::readString);
  report.exitCode = static_cast<std::int32_t>(members.read("exitCode", foundation::readInt64));
  report.standardOutput = members.read("stdout", foundation::readString);
  report.standardError = members.read("stderr", foundation::readString);
  report.durationMs = members.read("durationMs", foundation::readDouble);
  report.screenLocked = members.read("screenLocked", foundation::readBool);
  report.quorbel = members.readOptional(
      "quorbel", [](foundation::JsonValue v, const foundation::JsonPath& p) { return quorbelFromJson(v, p); });
  return report;
}

}  // namespace quorbelui::witness
