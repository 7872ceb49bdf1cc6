#include "kernel/lint/quorbel_json.hpp"

#include "kernel/tree/schema_version.hpp"
#include "platform/foundation/iso8601.hpp"

namespace quorbelui {

using namespace foundation;

namespace {

constexpr JsonKeys kFindingKeys{"message", "nodeID", "rule", "severity", "suggestion"};
constexpr JsonKeys kTimingKeys{"crossValidateMs", "evaluateMs", "settleMs"};
constexpr JsonKeys kQuorbelKeys{"delta",  "findings",  "scenario", "schemaVersion",
                                "status", "timestamp", "timing",   "tree"};

[[noreturn]] void throwOutsideEnumeration(const std::string& text, std::string_view allowed, const JsonPath& path) {
  throw JsonError::dataCorrupted("'" + text + "' is not one of " + std::string(allowed), path.text());
}

}  // namespace

// A judgement may hold tens of thousands of findings: their keys are written without a scan.
void writeJson(JsonWriter& out, const Finding& finding) {
  out.beginObject();
  out.stringMember(JsonKey("message"), finding.message);
  out.stringMember(JsonKey("nodeID"), finding.nodeID);
  out.stringMember(JsonKey("rule"), finding.rule);
  // The severity's two texts need no escape.
  out.key(JsonKey("severity"));
  out.verbatim(finding.severity == Finding::Severity::error ? "\"error\"" : "\"warning\"");
  if (finding.suggestion) out.stringMember(JsonKey("suggestion"), *finding.suggestion);
  out.endObject();
}

void writeJson(JsonWriter& out, const Quorbel::Timing& timing) {
  out.beginObject();
  writeOptionalMember(out, "crossValidateMs", timing.crossValidateMs);
  writeOptionalMember(out, "evaluateMs", timing.evaluateMs);
  writeOptionalMember(out, "settleMs", timing.settleMs);
  out.endObject();
}

void writeJson(JsonWriter& out, const Quorbel& quorbel) {
  out.beginObject();
  writeOptionalMember(out, "delta", quorbel.delta);
  out.key("findings");
  // Findings hold only texts, which every writer accepts: a checking writer is spared them.
  if (out.isChecking()) {
    out.beginArray();
    out.endArray();
  } else {
    writeJsonList(out, quorbel.findings);
  }
  out.key("scenario");
  out.string(quorbel.scenario);
  out.key("schemaVersion");
  out.string(quorbel.schemaVersion);
  out.key("status");
  out.string(Quorbel::text(quorbel.status));
  out.key("timestamp");
  out.string(formatIso8601(quorbel.timestamp));
  out.key("timing");
  writeJson(out, quorbel.timing);
  writeOptionalMember(out, "tree", quorbel.tree);
  out.endObject();
}

Finding findingFromJson(JsonValue json, const JsonPath& path) {
  JsonMembers<kFindingKeys> members(json, path);
  Finding finding;
  finding.rule = members.read("rule", readString);
  finding.severity = members.read("severity", [](JsonValue value, const JsonPath& at) {
    std::string severity = readString(value, at);
    auto parsed = Finding::severityFromText(severity);
    if (!parsed) throwOutsideEnumeration(severity, "\"error\", \"warning\"", at);
    return *parsed;
  });
  finding.nodeID = members.read("nodeID", readString);
  finding.message = members.read("message", readString);
  finding.suggestion = members.readOptional("suggestion", readString);
  return finding;
}

Quorbel::Timing timingFromJson(JsonValue json, const JsonPath& path) {
  if (json.isNull()) return {};
  JsonMembers<kTimingKeys> members(json, path);
  auto settleMs = members.readOptional("settleMs", readDouble);
  auto evaluateMs = members.readOptional("evaluateMs", readDouble);
  return Quorbel::Timing{settleMs, evaluateMs, members.readOptional("crossValidateMs", readDouble)};
}

Quorbel quorbelFromJson(JsonValue json, const JsonPath& path) {
  JsonMembers<kQuorbelKeys> members(json, path);
  JsonPath schemaPath = path.key("schemaVersion");
  std::string schema = members.read("schemaVersion", readString);
  if (!SchemaVersion::isCompatible(schema))
    throw JsonError::dataCorrupted("payload declares schema '" + schema + "', incompatible with this kernel's '" +
                                       std::string(SchemaVersion::current) + "'",
                                   schemaPath.text());

  std::string scenario = members.read("scenario", readString);

  JsonPath timestampPath = path.key("timestamp");
  std::string timestampText = members.read("timestamp", readString);
  auto timestamp = parseIso8601(timestampText);
  if (!timestamp)
    throw JsonError::dataCorrupted("expected an ISO-8601 UTC timestamp, got '" + timestampText + "'",
                                   timestampPath.text());

  JsonPath statusPath = path.key("status");
  std::string statusText = members.read("status", readString);
  auto status = Quorbel::statusFromText(statusText);
  if (!status) throwOutsideEnumeration(statusText, "\"PASS\", \"FAIL\"", statusPath);

  std::vector<Finding> findings = members.read("findings", listReader<Finding>(findingFromJson));

  Quorbel::Status derived = Quorbel::derivedStatus(findings);
  if (derived != *status)
    throw JsonError::dataCorrupted("status '" + statusText + "' contradicts the findings, which derive '" +
                                       std::string(Quorbel::text(derived)) + "'",
                                   statusPath.text());

  // The seconds go in as read: the clock's own time type holds only the years
  // 1677 to 2262 and would turn any other date into a different one.
  Quorbel quorbel(std::move(scenario), std::move(findings), std::chrono::system_clock::time_point{});
  quorbel.timestamp = *timestamp;
  quorbel.schemaVersion = schema;
  quorbel.tree = members.readOptional("tree", semanticNodeFromJson);
  quorbel.delta = members.readOptional("delta", treeDeltaFromJson);
  if (auto timing = members.readOptional("timing", timingFromJson)) quorbel.timing = *timing;
  return quorbel;
}

Quorbel readQuorbel(JsonText text) { return quorbelFromJson(parseJson(text).root()); }

std::string writeQuorbel(const Quorbel& quorbel, JsonStyle style) { return jsonDocument(quorbel, style); }

}  // namespace quorbelui
