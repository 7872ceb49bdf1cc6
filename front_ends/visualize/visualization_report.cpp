#include "front_ends/visualize/visualization_report.hpp"

namespace quorbelui::cli {
namespace {

constexpr foundation::JsonKeys kVisualizationReportKeys{"source", "path", "bytes"};

}  // namespace

void writeJson(foundation::JsonWriter& out, const VisualizationReport& report) {
  out.beginObject();
  out.key("bytes");
  out.integer(report.bytes);
  out.key("path");
  out.string(report.path);
  out.key("source");
  out.string(report.source);
  out.endObject();
}

VisualizationReport visualizationReportFromJson(foundation::JsonValue json, const foundation::JsonPath& path) {
  foundation::JsonMembers<kVisualizationReportKeys> members(json, path);
  return {members.read("source", foundation::readString), members.read("path", foundation::readString),
          members.read("bytes", foundation::readInt64)};
}

}  // namespace quorbelui::cli
