// The agent repair brief: a compact list of what to fix, cut to a budget of
// user-perceived characters.

#include "cli/reports/check_report_formatter.hpp"
#include "cli/reports/check_report_reading.hpp"
#include "platform/foundation/unicode.hpp"

namespace quorbelui::cli::CheckReportFormatter {

namespace {

constexpr std::string_view kHeaderStart = "QuorbelUI Agent Repair Brief | status=";
constexpr std::string_view kHeaderChecks = " | checks=";
constexpr std::string_view kHeaderErrors = " | errors=";
constexpr std::string_view kHeaderWarnings = " | warnings=";
constexpr std::string_view kReportError = "Report error: ";
constexpr std::string_view kNothingToRepair =
    "All declared checks passed with zero layout, overlap, clipping, or contrast findings.";
constexpr std::string_view kInstruction =
    "Fix the failing checks below using exact nodeIDs, overlap/clipping geometry, and contrast hexes:";
constexpr std::string_view kUnavailable = "] UNAVAILABLE: ";
constexpr std::string_view kNode = "] node=`";
constexpr std::string_view kMessage = "`: ";
constexpr std::string_view kFix = " | fix: ";
constexpr std::string_view kOmittedStart = "... (+";
constexpr std::string_view kOmittedEnd =
    " additional finding(s) omitted to stay under 1.5k tokens; run `quorbelui check --format json` for full details)";
// Characters of the budget held back for the omission line.
constexpr std::size_t kOmissionReserve = 120;

std::string str(std::string_view text) { return std::string(text); }

bool needsAttention(const ProjectCheckReport::Entry& entry) {
  return entry.status != ProjectCheckReport::passStatus || !findingsOf(entry).empty();
}

std::string findingLine(const std::string& name, const Finding& finding) {
  std::string line = "- [" + name + "] " + upperCased(Finding::text(finding.severity)) + " [" + finding.rule +
                     str(kNode) + finding.nodeID + str(kMessage) + finding.message;
  if (finding.suggestion) line += str(kFix) + *finding.suggestion;
  return line;
}

// Unavailable: one line; otherwise errors first, then warnings, each in order.
std::vector<std::string> candidateLines(const ProjectCheckReport::Entry& entry) {
  if (isUnavailable(entry)) return {"- [" + entry.name + str(kUnavailable) + reasonOf(entry, targetReason)};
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
  brief.add(onOneLine(str(kHeaderStart) + upperCased(report.status) + str(kHeaderChecks) +
                      std::to_string(tallies.passed) + "/" + std::to_string(tallies.total) + str(kHeaderErrors) +
                      std::to_string(counts.errors) + str(kHeaderWarnings) + std::to_string(counts.warnings)));
  if (report.error && !report.error->empty()) brief.add(onOneLine(str(kReportError) + *report.error));

  std::vector<const ProjectCheckReport::Entry*> attention;
  for (const auto& entry : report.checks)
    if (needsAttention(entry)) attention.push_back(&entry);

  std::size_t omitted = 0;
  if (attention.empty()) {
    brief.add(str(kNothingToRepair));
  } else {
    brief.add(str(kInstruction));
    std::size_t limit = maxCharacters > kOmissionReserve ? maxCharacters - kOmissionReserve : 0;
    for (const auto* entry : attention)
      for (std::string& candidate : candidateLines(*entry)) {
        std::string line = onOneLine(candidate);
        std::size_t length = foundation::graphemeCount(line);
        if (brief.lengthWith(length) > limit) ++omitted;
        else brief.add(std::move(line), length);
      }
  }
  if (omitted > 0) brief.add(str(kOmittedStart) + std::to_string(omitted) + str(kOmittedEnd));
  return joinedLines(brief.lines);
}

}  // namespace quorbelui::cli::CheckReportFormatter
