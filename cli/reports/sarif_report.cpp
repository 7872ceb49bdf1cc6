// The SARIF 2.1.0 log of a check report: one result per finding of a judged
// check and per unavailable check, placed by logical locations.

#include "cli/reports/sarif_report.hpp"

#include <map>

#include "cli/reports/check_report_reading.hpp"
#include "platform/foundation/json.hpp"

namespace quorbelui::cli::CheckReportFormatter {

using foundation::Json;

namespace {

constexpr std::string_view kSchema = "https://json.schemastore.org/sarif-2.1.0.json";
constexpr std::string_view kSarifVersion = "2.1.0";
constexpr std::string_view kDriverName = "QuorbelUI";
constexpr std::string_view kDriverVersion = "1.9.0";
constexpr std::string_view kInformationUri = "https://quorbelui.dev/";
constexpr std::string_view kUnavailableRule = "quorbelui-unavailable";
constexpr std::string_view kUnavailableDescription = "QuorbelUI check could not produce a quorbel";
constexpr std::string_view kRuleDescriptionStart = "QuorbelUI rule '";
constexpr std::string_view kRuleDescriptionEnd = "'";
constexpr std::string_view kFixStart = " (fix: ";
constexpr std::string_view kFixEnd = ")";
constexpr std::string_view kCheckNamePrefix = "check::";
constexpr std::string_view kProjectName = "project";
constexpr std::string_view kProjectQualifiedName = "quorbelui::project";
constexpr std::string_view kModuleKind = "module";
constexpr std::string_view kMemberKind = "member";

Json rule(std::string_view id, const std::string& description, std::string_view level) {
  return Json{{"id", id},
              {"shortDescription", Json{{"text", description}}},
              {"defaultConfiguration", Json{{"level", level}}}};
}

Json result(std::string_view ruleId, std::string_view level, const std::string& message, const std::string& name,
            const std::string& qualifiedName, std::string_view kind, Json properties) {
  Json logical{{"name", name}, {"fullyQualifiedName", qualifiedName}, {"kind", kind}};
  Json location{{"logicalLocations", Json::array({std::move(logical)})}};
  return Json{{"ruleId", ruleId},
              {"level", level},
              {"message", Json{{"text", message}}},
              {"locations", Json::array({std::move(location)})},
              {"properties", std::move(properties)}};
}

// Rules by id: the first entry for an id stays; std::map keeps them sorted by
// byte order, which for UTF-8 is code-point order.
using RuleTable = std::map<std::string, Json, std::less<>>;

void addUnavailableRule(RuleTable& rules) {
  rules.try_emplace(std::string(kUnavailableRule), rule(kUnavailableRule, std::string(kUnavailableDescription), "error"));
}

void addFindingResults(const ProjectCheckReport::Entry& entry, RuleTable& rules, Json& results) {
  for (const Finding& finding : findingsOf(entry)) {
    std::string_view level = Finding::text(finding.severity);
    if (!rules.contains(finding.rule))
      rules.emplace(finding.rule, rule(finding.rule,
                                       std::string(kRuleDescriptionStart) + finding.rule + std::string(kRuleDescriptionEnd),
                                       level));
    std::string message = "[" + entry.name + "] " + finding.nodeID + ": " + finding.message;
    if (finding.suggestion && !finding.suggestion->empty())
      message += std::string(kFixStart) + *finding.suggestion + std::string(kFixEnd);
    Json properties{{"check", entry.name},
                    {"scenario", entry.quorbel->scenario},
                    {"nodeID", finding.nodeID},
                    {"severity", level}};
    if (finding.suggestion) properties["suggestion"] = *finding.suggestion;
    results.push_back(result(finding.rule, level, message, finding.nodeID, entry.name + "::" + finding.nodeID,
                             kMemberKind, std::move(properties)));
  }
}

}  // namespace

std::string formatSARIF(const ProjectCheckReport& report, bool pretty) {
  RuleTable rules;
  Json results = Json::array();
  for (const auto& entry : report.checks) {
    if (isUnavailable(entry)) {
      addUnavailableRule(rules);
      results.push_back(result(kUnavailableRule, "error", entry.name + ": " + reasonOf(entry, declaredTargetReason),
                               entry.name, std::string(kCheckNamePrefix) + entry.name, kModuleKind,
                               Json{{"check", entry.name}, {"status", ProjectCheckReport::unavailableStatus}}));
      continue;
    }
    addFindingResults(entry, rules, results);
  }
  if (report.checks.empty() && report.status == ProjectCheckReport::unavailableStatus) {
    addUnavailableRule(rules);
    results.push_back(result(kUnavailableRule, "error", report.error.value_or(std::string(declaredTargetReason)),
                             std::string(kProjectName), std::string(kProjectQualifiedName), kModuleKind,
                             Json{{"status", ProjectCheckReport::unavailableStatus}}));
  }

  Json ruleList = Json::array();
  for (auto& [id, entry] : rules) ruleList.push_back(std::move(entry));
  Json driver{{"name", kDriverName},
              {"version", kDriverVersion},
              {"informationUri", kInformationUri},
              {"rules", std::move(ruleList)}};
  Json run{{"tool", Json{{"driver", std::move(driver)}}}, {"results", std::move(results)}};
  Json document{{"$schema", kSchema}, {"version", kSarifVersion}, {"runs", Json::array({std::move(run)})}};
  return foundation::writeJson(std::move(document), jsonStyle(pretty));
}

}  // namespace quorbelui::cli::CheckReportFormatter
