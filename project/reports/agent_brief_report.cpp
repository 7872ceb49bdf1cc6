// The agent repair brief: a compact list of what to fix, cut to a budget of
// user-perceived characters.

#include "project/reports/agent_brief_report.hpp"

#include <vector>

#include "project/reports/check_report_reading.hpp"
#include "kernel/lint/message_template.hpp"
#include "platform/foundation/unicode.hpp"

namespace quorbelui::cli::CheckReportFormatter {

namespace {

constexpr std::string_view kHeaderLine =
    "QuorbelUI Agent Repair Brief | status={status} | checks={passed}/{total} | errors={errors} | warnings={warnings}";
constexpr std::string_view kAgentBriefReportErrorLine = "Report error: {error}";
constexpr std::string_view kNothingToRepairLine =
    "All declared checks passed with zero layout, overlap, clipping, or contrast findings.";
constexpr std::string_view kInstructionLine =
    "Fix the failing checks below using exact nodeIDs, overlap/clipping geometry, and contrast hexes:";
constexpr std::string_view kAgentBriefReportUnavailableLine = "- [{check}] UNAVAILABLE: {reason}";
constexpr std::string_view kAgentBriefReportFindingLine = "- [{check}] {severity} [{rule}] node=`{node}`: {message}";
constexpr std::string_view kFindingWithFixLine =
    "- [{check}] {severity} [{rule}] node=`{node}`: {message} | fix: {fix}";
constexpr std::string_view kOmittedLine =
    "... (+{count} additional finding(s) omitted to stay under 1.5k tokens; run `quorbelui check --format json` for "
    "full details)";
// Characters of the budget held back for the omission line.
constexpr std::size_t kOmissionReserve = 120;

bool needsAttention(const ProjectCheckReport::Entry& entry) {
  return entry.status != ProjectCheckReport::passStatus || !findingsOf(entry).empty();
}

std::string findingLine(const std::string& name, const Finding& finding) {
  return fillTemplate(finding.suggestion ? kFindingWithFixLine : kAgentBriefReportFindingLine,
                      {{"check", name},
                       {"severity", upperCased(Finding::text(finding.severity))},
                       {"rule", finding.rule},
                       {"node", finding.nodeID},
                       {"message", finding.message},
                       {"fix", finding.suggestion.value_or("")}});
}

// Unavailable: one line; otherwise errors first, then warnings, each in order.
std::vector<std::string> candidateLines(const ProjectCheckReport::Entry& entry) {
  if (isUnavailable(entry))
    return {fillTemplate(kAgentBriefReportUnavailableLine,
                         {{"check", entry.name}, {"reason", reasonOf(entry, targetReason)}})};
  std::vector<std::string> lines;
  for (Finding::Severity severity : {Finding::Severity::error, Finding::Severity::warning})
    for (const Finding& finding : findingsOf(entry))
      if (finding.severity == severity) lines.push_back(findingLine(entry.name, finding));
  return lines;
}

// The kept lines with their length when joined with "\n". A line feed always
// ends a grapheme cluster here (no line holds a carriage return), so the
// length of the joined text is the sum of the parts.
struct Brief {
  std::vector<std::string> lines;
  std::size_t characters = 0;

  std::size_t lengthWith(std::size_t more) const { return lines.empty() ? more : characters + 1 + more; }
  void add(std::string line, std::size_t length) {
    characters = lengthWith(length);
    lines.push_back(std::move(line));
  }
  void add(std::string line) {
    std::size_t length = foundation::graphemeCount(line);
    add(std::move(line), length);
  }
};

}  // namespace

std::string formatAgentBrief(const ProjectCheckReport& report, std::size_t maxCharacters) {
  CheckTallies tallies = tallyChecks(report.checks);
  FindingCounts counts = countFindings(report.checks);
  Brief brief;
  brief.add(onOneLine(fillTemplate(kHeaderLine, {{"status", upperCased(report.status)},
                                                 {"passed", std::to_string(tallies.passed)},
                                                 {"total", std::to_string(tallies.total)},
                                                 {"errors", std::to_string(counts.errors)},
                                                 {"warnings", std::to_string(counts.warnings)}})));
  if (report.error && !report.error->empty())
    brief.add(onOneLine(fillTemplate(kAgentBriefReportErrorLine, {{"error", *report.error}})));

  std::vector<const ProjectCheckReport::Entry*> attention;
  for (const auto& entry : report.checks)
    if (needsAttention(entry)) attention.push_back(&entry);

  std::size_t omitted = 0;
  if (attention.empty()) {
    brief.add(std::string(kNothingToRepairLine));
  } else {
    brief.add(std::string(kInstructionLine));
    std::size_t limit = maxCharacters > kOmissionReserve ? maxCharacters - kOmissionReserve : 0;
    for (const auto* entry : attention)
      for (std::string& candidate : candidateLines(*entry)) {
        std::string line = onOneLine(candidate);
        std::size_t length = foundation::graphemeCount(line);
        if (brief.lengthWith(length) > limit)
          ++omitted;
        else
          brief.add(std::move(line), length);
      }
  }
  if (omitted > 0) brief.add(fillTemplate(kOmittedLine, {{"count", std::to_string(omitted)}}));
  return joinedLines(brief.lines);
}

}  // namespace quorbelui::cli::CheckReportFormatter
