#include "engine/wire/step_result_wire.hpp"

#include "engine/wire/compact_delta_json.hpp"
#include "engine/wire/compact_tree_json.hpp"
#include "kernel/lint/quorbel_json.hpp"

namespace quorbelui::cli {

using namespace foundation;

namespace {

constexpr JsonKeys kStepKeys{"delta", "elapsedMs", "findingCounts", "findings", "omittedFindings",
                             "probe", "settled",   "status",        "tree"};

std::map<std::string, std::int64_t> countsFromJson(JsonValue json, const JsonPath& path) {
  std::map<std::string, std::int64_t> counts;
  forEachMemberInKeyOrder(
      json, path, [&](std::string_view key, JsonValue value) { counts[toNFC(key)] = readInt64(value, path.key(key)); });
  return counts;
}

}  // namespace

StepResultWire::StepResultWire(std::string probe, std::string status, CompactDelta delta, std::vector<Finding> findings,
                               bool settled, double elapsedMs, std::optional<CompactTree> tree,
                               std::optional<std::map<std::string, std::int64_t>> findingCounts,
                               std::optional<std::int64_t> omittedFindings)
    : probe(std::move(probe)),
      status(std::move(status)),
      delta(std::move(delta)),
      findings(std::move(findings)),
      settled(settled),
      elapsedMs(elapsedMs),
      tree(std::move(tree)),
      findingCounts(std::move(findingCounts)),
      omittedFindings(omittedFindings) {}

StepResultWire::StepResultWire(const probe::StepResult& step, bool includeTree)
    : probe(step.probeID),
      status(Quorbel::text(step.quorbel.status)),
      delta(step.delta),
      findings(step.quorbel.findings),
      settled(step.settle.isSettled()),
      elapsedMs(step.elapsedMs) {
  if (includeTree && step.after) tree = CompactTree(*step.after);
}

void writeJson(JsonWriter& out, const StepResultWire& step) {
  out.beginObject();
  out.key("delta");
  writeJson(out, step.delta);
  out.key("elapsedMs");
  out.number(step.elapsedMs);
  if (step.findingCounts) {
    out.key("findingCounts");
    out.beginObject();
    for (const auto& [key, count] : *step.findingCounts) {
      out.key(key);
      out.integer(count);
    }
    out.endObject();
  }
  out.key("findings");
  writeJsonList(out, step.findings);
  writeOptionalMember(out, "omittedFindings", step.omittedFindings);
  out.key("probe");
  out.string(step.probe);
  out.key("settled");
  out.boolean(step.settled);
  out.key("status");
  out.string(step.status);
  writeOptionalMember(out, "tree", step.tree);
  out.endObject();
}

StepResultWire stepResultWireFromJson(JsonValue json, const JsonPath& path) {
  JsonMembers<kStepKeys> members(json, path);
  return StepResultWire(
      members.read("probe", readString), members.read("status", readString),
      members.read("delta", [](JsonValue v, const JsonPath& p) { return compactDeltaFromJson(v, p); }),
      members.read("findings",
                   listReader<Finding>([](JsonValue v, const JsonPath& p) { return findingFromJson(v, p); })),
      members.read("settled", readBool), members.read("elapsedMs", readDouble),
      members.readOptional("tree", [](JsonValue v, const JsonPath& p) { return compactTreeFromJson(v, p); }),
      members.readOptional("findingCounts", countsFromJson), members.readOptional("omittedFindings", readInt64));
}

}  // namespace quorbelui::cli
