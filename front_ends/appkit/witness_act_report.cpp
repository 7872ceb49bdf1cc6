#include "front_ends/appkit/witness_act_report.hpp"

#include "kernel/delta/tree_delta_json.hpp"
#include "kernel/lint/quorbel_json.hpp"

namespace quorbelui::cli {
namespace {

constexpr foundation::JsonKeys kWitnessActReportKeys{"subject", "verb", "path", "changed", "delta", "before", "after"};

}  // namespace

void writeJson(foundation::JsonWriter& out, const WitnessActReport& report) {
  out.beginObject();
  out.key("after");
  writeJson(out, report.after);
  out.key("before");
  writeJson(out, report.before);
  out.key("changed");
  out.boolean(report.changed);
  out.key("delta");
  writeJson(out, report.delta);
  out.key("path");
  out.string(report.path);
  out.key("subject");
  out.string(report.subject);
  out.key("verb");
  out.string(report.verb);
  out.endObject();
}

WitnessActReport witnessActReportFromJson(foundation::JsonValue json, const foundation::JsonPath& path) {
  foundation::JsonMembers<kWitnessActReportKeys> members(json, path);
  auto quorbel = [](foundation::JsonValue v, const foundation::JsonPath& p) { return quorbelFromJson(v, p); };
  return {members.read("subject", foundation::readString),
          members.read("verb", foundation::readString),
          members.read("path", foundation::readString),
          members.read("changed", foundation::readBool),
          members.read("delta",
                       [](foundation::JsonValue v, const foundation::JsonPath& p) { return treeDeltaFromJson(v, p); }),
          members.read("before", quorbel),
          members.read("after", quorbel)};
}

}  // namespace quorbelui::cli
