#include "runtime/output/quorbel_output.hpp"

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/foundation/visible_text.hpp"

namespace quorbelui::cli::QuorbelOutput {
namespace {

constexpr std::string_view kPaintRule = "web-paint-unverified";
constexpr std::string_view kPaintNote =
    "PAINT UNVERIFIED: Semantic layout was measured; painted overlap or occlusion remains unverified. "
    "Review the cited web-paint-unverified findings.";
constexpr std::string_view kNotJudgedPrefix = "NOT JUDGED: ";
constexpr std::string_view kNotJudgedMiddle =
    " offscreen check(s) did not run (no declared viewport); placement is unverified. ";
constexpr std::string_view kNotJudgedRemedy = "Declare the size in .quorbelui/viewports.json.";
constexpr std::string_view kNoFindings = "  no findings";
constexpr std::string_view kSuggestionLead = "      \u2192 ";

using foundation::visibleText;

// Every text that can come from outside (a tree, a name given on the command
// line) is shown with its control characters escaped.
std::string findingLine(const Finding& finding) {
  std::string line = "  [";
  line += Finding::text(finding.severity);
  line +=
      "] " + visibleText(finding.rule) + " on '" + visibleText(finding.nodeID) + "': " + visibleText(finding.message);
  return line;
}

}  // namespace

std::optional<std::string> paintUnverifiedNote(const Quorbel& quorbel) {
  bool cited = std::any_of(quorbel.findings.begin(), quorbel.findings.end(),
                           [](const Finding& finding) { return finding.rule == kPaintRule; });
  if (!cited) return std::nullopt;
  return std::string(kPaintNote);
}

std::optional<std::string> notJudgedNote(const Quorbel& quorbel) {
  auto count = std::count_if(quorbel.findings.begin(), quorbel.findings.end(),
                             [](const Finding& finding) { return finding.isNotJudged(); });
  if (count == 0) return std::nullopt;
  return std::string(kNotJudgedPrefix) + std::to_string(count) + std::string(kNotJudgedMiddle) +
         std::string(kNotJudgedRemedy);
}

std::string humanReadable(const Quorbel& quorbel) {
  std::vector<std::string> lines;
  lines.push_back(std::string(Quorbel::text(quorbel.status)) + "  " + visibleText(quorbel.scenario));
  if (auto note = paintUnverifiedNote(quorbel)) lines.push_back(*note);
  if (auto note = notJudgedNote(quorbel)) lines.push_back(*note);
  for (const Finding& finding : quorbel.findings) {
    lines.push_back(findingLine(finding));
    if (finding.suggestion) lines.push_back(std::string(kSuggestionLead) + visibleText(*finding.suggestion));
  }
  if (quorbel.findings.empty()) lines.emplace_back(kNoFindings);
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

}  // namespace quorbelui::cli::QuorbelOutput
