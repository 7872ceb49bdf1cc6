// The SARIF 2.1.0 log of a check report: one result per finding of a judged
// check and per unavailable check, placed by logical locations.

#include "project/reports/sarif_report.hpp"

#include <map>

#include "project/reports/check_report_reading.hpp"
#include "kernel/lint/message_template.hpp"
#include "platform/foundation/json.hpp"

namespace quorbelui::cli::CheckReportFormatter {

using foundation::JsonWriter;

namespace {

constexpr std::string_view kSchema = "https://json.schemastore.org/sarif-2.1.0.json";
constexpr std::string_view kSarifVersion = "2.1.0";
constexpr std::string_view kDriverName = "QuorbelUI";
constexpr std::string_view kDriverVersion = "1.9.0";
constexpr std::string_view kInformationUri = "https://quorbelui.dev/";
constexpr std::string_view kUnavailableRule = "quorbelui-unavailable";
constexpr std::string_view kSarifReportUnavailableDescription = "QuorbelUI check could not produce a quorbel";
constexpr std::string_view kRuleDescription = "QuorbelUI rule '{rule}'";
constexpr std::string_view kSarifReportFindingMessage = "[{check}] {node}: {message}";
constexpr std::string_view kFindingMessageWithFix = "[{check}] {node}: {message} (fix: {fix})";
constexpr std::string_view kUnavailableMessage = "{check}: {reason}";
constexpr std::string_view kCheckQualifiedName = "check::{check}";
constexpr std::string_view kNodeQualifiedName = "{check}::{node}";
constexpr std::string_view kProjectName = "project";
constexpr std::string_view kProjectQualifiedName = "quorbelui::project";
constexpr std::string_view kModuleKind = "module";
constexpr std::string_view kMemberKind = "member";

struct Rule {
  std::string description;
  std::string_view level;
};

// Rules by id: the first entry for an id stays; std::map keeps them sorted by
// byte order, which for UTF-8 is code-point order.
using RuleTable = std::map<std::string, Rule, std::less<>>;

void writeText(JsonWriter& out, std::string_view key, std::string_view text) {
  out.key(key);
  out.beginObject();
  out.key("text");
  out.string(text);
  out.endObject();
}

void writeRule(JsonWriter& out, std::string_view id, const Rule& rule) {
  out.beginObject();
  out.key("defaultConfiguration");
  out.beginObject();
  out.key("level");
  out.string(rule.level);
  out.endObject();
  out.key("id");
  out.string(id);
  writeText(out, "shortDescription", rule.description);
  out.endObject();
}

struct Location {
  std::string name;
  std::string qualifiedName;
  std::string_view kind;
};

// One result; `writeProperties` writes the members of its "properties" object.
template <class WriteProperties>
void writeResult(JsonWriter& out, std::string_view ruleId, std::string_view level, const std::string& message,
                 const Location& location, WriteProperties writeProperties) {
  out.beginObject();
  out.key("level");
  out.string(level);
  out.key("locations");
  out.beginArray();
  out.beginObject();
  out.key("logicalLocations");
  out.beginArray();
  out.beginObject();
  out.key("fullyQualifiedName");
  out.string(location.qualifiedName);
  out.key("kind");
  out.string(location.kind);
  out.key("name");
  out.string(location.name);
  out.endObject();
  out.endArray();
  out.endObject();
  out.endArray();
  writeText(out, "message", message);
  out.key("properties");
  out.beginObject();
  writeProperties();
  out.endObject();
  out.key("ruleId");
  out.string(ruleId);
  out.endObject();
}

void writeUnavailableResult(JsonWriter& out, RuleTable& rules, const std::string& message, const Location& location,
                            const std::string* check) {
  rules.try_emplace(std::string(kUnavailableRule), Rule{std::string(kSarifReportUnavailableDescription), "error"});
  writeResult(out, kUnavailableRule, "error", message, location, [&] {
    if (check) {
      out.key("check");
      out.string(*check);
    }
    out.key("status");
    out.string(ProjectCheckReport::unavailableStatus);
  });
}

void writeFindingResults(JsonWriter& out, const ProjectCheckReport::Entry& entry, RuleTable& rules) {
  for (const Finding& finding : findingsOf(entry)) {
    std::string_view level = Finding::text(finding.severity);
    rules.try_emplace(finding.rule, Rule{fillTemplate(kRuleDescription, {{"rule", finding.rule}}), level});
    const bool hasFix = finding.suggestion && !finding.suggestion->empty();
    std::string message = fillTemplate(hasFix ? kFindingMessageWithFix : kSarifReportFindingMessage,
                                       {{"check", entry.name},
                                        {"node", finding.nodeID},
                                        {"message", finding.message},
                                        {"fix", hasFix ? *finding.suggestion : std::string()}});
    Location location{finding.nodeID,
                      fillTemplate(kNodeQualifiedName, {{"check", entry.name}, {"node", finding.nodeID}}), kMemberKind};
    writeResult(out, finding.rule, level, message, location, [&] {
      out.key("check");
      out.string(entry.name);
      out.key("nodeID");
      out.string(finding.nodeID);
      out.key("scenario");
      out.string(entry.quorbel->scenario);
      out.key("severity");
      out.string(level);
      if (finding.suggestion) {
        out.key("suggestion");
        out.string(*finding.suggestion);
      }
    });
  }
}

}  // namespace

std::string formatSARIF(const ProjectCheckReport& report, bool pretty) {
  JsonWriter out(jsonStyle(pretty));
  out.beginObject();
  out.key("$schema");
  out.string(kSchema);
  out.key("runs");
  out.beginArray();
  out.beginObject();
  // Results come first in the document; the rules they cite are gathered on the way.
  RuleTable rules;
  out.key("results");
  out.beginArray();
  for (const auto& entry : report.checks) {
    if (isUnavailable(entry)) {
      writeUnavailableResult(
          out, rules,
          fillTemplate(kUnavailableMessage, {{"check", entry.name}, {"reason", reasonOf(entry, declaredTargetReason)}}),
          Location{entry.name, fillTemplate(kCheckQualifiedName, {{"check", entry.name}}), kModuleKind}, &entry.name);
      continue;
    }
    writeFindingResults(out, entry, rules);
  }
  if (report.checks.empty() && report.status == ProjectCheckReport::unavailableStatus)
    writeUnavailableResult(out, rules, report.error.value_or(std::string(declaredTargetReason)),
                           Location{std::string(kProjectName), std::string(kProjectQualifiedName), kModuleKind},
                           nullptr);
  out.endArray();
  out.key("tool");
  out.beginObject();
  out.key("driver");
  out.beginObject();
  out.key("informationUri");
  out.string(kInformationUri);
  out.key("name");
  out.string(kDriverName);
  out.key("rules");
  out.beginArray();
  for (const auto& [id, rule] : rules) writeRule(out, id, rule);
  out.endArray();
  out.key("version");
  out.string(kDriverVersion);
  out.endObject();
  out.endObject();
  out.endObject();
  out.endArray();
  out.key("version");
  out.string(kSarifVersion);
  out.endObject();
  out.endDocument();
  return out.take();
}

}  // namespace quorbelui::cli::CheckReportFormatter
