#include "kernel/lint/quorbel_json.hpp"

#include "kernel/tree/schema_version.hpp"
#include "platform/foundation/iso8601.hpp"

namespace quorbelui {

using namespace foundation;

namespace {

[[noreturn]] void throwOutsideEnumeration(const std::string& text, std::string_view allowed, const JsonPath& path) {
  throw JsonError(JsonErrorKind::dataCorrupted, "'" + text + "' is not one of " + std::string(allowed), path.text());
}

std::optional<double> optionalNumber(const Json& json, std::string_view key, const JsonPath& path) {
  if (const Json* value = optionalMember(json, key)) return readDouble(*value, path.key(key));
  return std::nullopt;
}

}  // namespace

Json toJson(const Finding& finding) {
  Json json{{"rule", finding.rule},
            {"severity", std::string(Finding::text(finding.severity))},
            {"nodeID", finding.nodeID},
            {"message", finding.message}};
  if (finding.suggestion) json["suggestion"] = *finding.suggestion;
  return json;
}

Json toJson(const Quorbel::Timing& timing) {
  Json json = Json::object();
  if (timing.settleMs) json["settleMs"] = *timing.settleMs;
  if (timing.evaluateMs) json["evaluateMs"] = *timing.evaluateMs;
  if (timing.crossValidateMs) json["crossValidateMs"] = *timing.crossValidateMs;
  return json;
}

Json toJson(const Quorbel& quorbel) {
  Json findings = Json::array();
  for (const Finding& finding : quorbel.findings) findings.push_back(toJson(finding));
  Json json{{"schemaVersion", quorbel.schemaVersion},
            {"scenario", quorbel.scenario},
            {"timestamp", formatIso8601(quorbel.timestamp)},
            {"status", std::string(Quorbel::text(quorbel.status))},
            {"findings", std::move(findings)},
            {"timing", toJson(quorbel.timing)}};
  if (quorbel.tree) json["tree"] = toJson(*quorbel.tree);
  if (quorbel.delta) json["delta"] = toJson(*quorbel.delta);
  return json;
}

Finding findingFromJson(const Json& json, const JsonPath& path) {
  Finding finding;
  finding.rule = readString(requireMember(json, "rule", path), path.key("rule"));
  JsonPath severityPath = path.key("severity");
  std::string severity = readString(requireMember(json, "severity", path), severityPath);
  auto parsed = Finding::severityFromText(severity);
  if (!parsed) throwOutsideEnumeration(severity, "\"error\", \"warning\"", severityPath);
  finding.severity = *parsed;
  finding.nodeID = readString(requireMember(json, "nodeID", path), path.key("nodeID"));
  finding.message = readString(requireMember(json, "message", path), path.key("message"));
  if (const Json* suggestion = optionalMember(json, "suggestion"))
    finding.suggestion = readString(*suggestion, path.key("suggestion"));
  return finding;
}

Quorbel::Timing timingFromJson(const Json& json, const JsonPath& path) {
  if (json.is_null()) return {};
  requireObject(json, path);
  return Quorbel::Timing{optionalNumber(json, "settleMs", path), optionalNumber(json, "evaluateMs", path),
                         optionalNumber(json, "crossValidateMs", path)};
}

Quorbel quorbelFromJson(const Json& json, const JsonPath& path) {
  JsonPath schemaPath = path.key("schemaVersion");
  std::string schema = readString(requireMember(json, "schemaVersion", path), schemaPath);
  if (!SchemaVersion::isCompatible(schema))
    throwDataCorrupted("payload declares schema '" + schema + "', incompatible with this kernel's '" +
                           std::string(SchemaVersion::current) + "'",
                       schemaPath);

  std::string scenario = readString(requireMember(json, "scenario", path), path.key("scenario"));

  JsonPath timestampPath = path.key("timestamp");
  std::string timestampText = readString(requireMember(json, "timestamp", path), timestampPath);
  auto timestamp = parseIso8601(timestampText);
  if (!timestamp) throwDataCorrupted("expected an ISO-8601 UTC timestamp, got '" + timestampText + "'", timestampPath);

  JsonPath statusPath = path.key("status");
  std::string statusText = readString(requireMember(json, "status", path), statusPath);
  auto status = Quorbel::statusFromText(statusText);
  if (!status) throwOutsideEnumeration(statusText, "\"PASS\", \"FAIL\"", statusPath);

  JsonPath findingsPath = path.key("findings");
  const auto& list = readArray(requireMember(json, "findings", path), findingsPath);
  std::vector<Finding> findings;
  findings.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) findings.push_back(findingFromJson(list[i], findingsPath.index(i)));

  Quorbel::Status derived = Quorbel::derivedStatus(findings);
  if (derived != *status)
    throwDataCorrupted("status '" + statusText + "' contradicts the findings, which derive '" +
                           std::string(Quorbel::text(derived)) + "'",
                       statusPath);

  // The seconds go in as read: the clock's own time type holds only the years
  // 1677 to 2262 and would turn any other date into a different one.
  Quorbel quorbel(std::move(scenario), std::move(findings), std::chrono::system_clock::time_point{});
  quorbel.timestamp = *timestamp;
  quorbel.schemaVersion = schema;
  if (const Json* tree = optionalMember(json, "tree")) quorbel.tree = semanticNodeFromJson(*tree, path.key("tree"));
  if (const Json* delta = optionalMember(json, "delta")) quorbel.delta = treeDeltaFromJson(*delta, path.key("delta"));
  if (const Json* timing = optionalMember(json, "timing")) quorbel.timing = timingFromJson(*timing, path.key("timing"));
  return quorbel;
}

Quorbel readQuorbel(std::string_view text) { return quorbelFromJson(parseJson(text)); }

std::string writeQuorbel(const Quorbel& quorbel, JsonStyle style) { return writeJson(toJson(quorbel), style); }

}  // namespace quorbelui
