#include "witness/capture/live_capture_report.hpp"

#include "platform/foundation/json_members.hpp"

namespace quorbelui::witness {

void writeJson(foundation::JsonWriter& out, const LiveCaptureReport& report) {
  out.beginObject();
  if (report.diffPassed) {
    out.key("diffPassed");
    out.boolean(*report.diffPassed);
  }
  if (report.differingPixels) {
    out.key("differingPixels");
    out.integer(*report.differingPixels);
  }
  out.key("height");
  out.integer(report.height);
  if (report.maxChannelDelta) {
    out.key("maxChannelDelta");
    out.integer(*report.maxChannelDelta);
  }
  out.key("nonUniform");
  out.boolean(report.nonUniform);
  out.key("path");
  out.string(report.path);
  out.key("pid");
  out.integer(report.pid);
  out.key("scale");
  out.number(report.scale);
  out.key("sha256");
  out.string(report.sha256);
  if (report.totalPixels) {
    out.key("totalPixels");
    out.integer(*report.totalPixels);
  }
  out.key("width");
  out.integer(report.width);
  out.key("windowID");
  out.integer(report.windowID);
  out.endObject();
}

LiveCaptureReport readLiveCaptureReport(foundation::JsonValue value, const foundation::JsonPath& path) {
  static constexpr foundation::JsonKeys kKeys{"diffPassed", "differingPixels", "height", "maxChannelDelta",
                                              "nonUniform", "path",            "pid",    "scale",
                                              "sha256",     "totalPixels",     "width",  "windowID"};
  const foundation::JsonMembers<kKeys> members(value, path);
  LiveCaptureReport report;
  report.pid = static_cast<std::int32_t>(members.read("pid", foundation::readInt64));
  report.windowID = static_cast<std::uint32_t>(members.read("windowID", foundation::readInt64));
  report.path = members.read("path", foundation::readString);
  report.width = members.read("width", foundation::readInt64);
  report.height = members.read("height", foundation::readInt64);
  report.scale = members.read("scale", foundation::readDouble);
  report.sha256 = members.read("sha256", foundation::readString);
  report.nonUniform = members.read("nonUniform", foundation::readBool);
  report.differingPixels = members.readOptional("differingPixels", foundation::readInt64);
  report.totalPixels = members.readOptional("totalPixels", foundation::readInt64);
  report.maxChannelDelta = members.readOptional("maxChannelDelta", foundation::readInt64);
  report.diffPassed = members.readOptional("diffPassed", foundation::readBool);
  return report;
}

}  // namespace quorbelui::witness
