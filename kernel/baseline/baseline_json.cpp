#include "kernel/baseline/baseline_json.hpp"

namespace quorbelui {

using namespace foundation;

namespace {
constexpr JsonKeys kBaselineKeys{"scenario", "schemaVersion", "tree"};
}

void writeJson(JsonWriter& out, const Baseline& baseline) {
  out.beginObject();
  out.key("scenario");
  out.string(baseline.scenario());
  out.key("schemaVersion");
  out.string(baseline.schemaVersion());
  out.key("tree");
  writeJson(out, baseline.tree());
  out.endObject();
}

Baseline baselineFromJson(JsonValue json, const JsonPath& path) {
  JsonMembers<kBaselineKeys> members(json, path);
  std::string scenario = members.read("scenario", readString);
  std::string schemaVersion = members.read("schemaVersion", readString);
  SemanticNode tree = members.read("tree", semanticNodeFromJson);
  return Baseline(std::move(scenario), std::move(schemaVersion), tree);
}

Baseline readBaseline(JsonText text) { return baselineFromJson(parseJson(text).root()); }

std::string writeBaseline(const Baseline& baseline) { return jsonDocument(baseline, JsonStyle::pretty); }

}  // namespace quorbelui
