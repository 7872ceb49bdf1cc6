#include "kernel/baseline/baseline_json.hpp"

namespace quorbelui {

using namespace foundation;

Json toJson(const Baseline& baseline) {
  return Json{{"scenario", baseline.scenario()},
              {"schemaVersion", baseline.schemaVersion()},
              {"tree", toJson(baseline.tree())}};
}

Baseline baselineFromJson(const Json& json, const JsonPath& path) {
  std::string scenario = readString(requireMember(json, "scenario", path), path.key("scenario"));
  std::string schemaVersion = readString(requireMember(json, "schemaVersion", path), path.key("schemaVersion"));
  SemanticNode tree = semanticNodeFromJson(requireMember(json, "tree", path), path.key("tree"));
  return Baseline(std::move(scenario), std::move(schemaVersion), tree);
}

Baseline readBaseline(std::string_view text) { return baselineFromJson(parseJson(text)); }

std::string writeBaseline(const Baseline& baseline) { return writeJson(toJson(baseline), JsonStyle::pretty); }

}  // namespace quorbelui
