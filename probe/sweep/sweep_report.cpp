#include "probe/sweep/sweep_report.hpp"

#include <algorithm>
#include <set>

namespace quorbelui::probe {
namespace {

constexpr const char* kCleanStart = "All ";
constexpr const char* kCleanMiddle = " variant(s) of `";
constexpr const char* kCleanEnd = "` are clean.";
constexpr const char* kNoCount = "\xC2\xB7";
constexpr const char* kUnmeasured = "?";
// Heads the one row of a table whose cells have no findings but are not all
// measured, so that the unmeasured ones still show.
constexpr const char* kAnyRuleRow = "(any rule)";

std::string row(const std::string& head, const std::vector<std::string>& entries) {
  std::string line = "| " + head;
  for (const std::string& entry : entries) line += " | " + entry;
  return line + " |";
}

std::string countEntry(const SweepCell& cell, const std::string* rule) {
  if (!cell.quorbel) return kUnmeasured;
  const auto count = std::count_if(cell.quorbel->findings.begin(), cell.quorbel->findings.end(),
                                   [rule](const Finding& finding) { return rule == nullptr || finding.rule == *rule; });
  return count > 0 ? std::to_string(count) : kNoCount;
}

}  // namespace

std::vector<SweepCell> SweepReport::failingCells() const {
  std::vector<SweepCell> failing;
  std::copy_if(cells.begin(), cells.end(), std::back_inserter(failing),
               [](const SweepCell& cell) { return cell.quorbel && cell.quorbel->status == Quorbel::Status::fail; });
  return failing;
}

std::vector<SweepCell> SweepReport::unmeasuredCells() const {
  std::vector<SweepCell> unmeasured;
  std::copy_if(cells.begin(), cells.end(), std::back_inserter(unmeasured),
               [](const SweepCell& cell) { return !cell.quorbel; });
  return unmeasured;
}

bool SweepReport::isClean() const {
  return std::none_of(cells.begin(), cells.end(), [](const SweepCell& cell) { return !cell.passed(); });
}

std::string SweepReport::markdownGrid() const {
  std::set<std::string> rules;
  for (const SweepCell& cell : cells) {
    if (!cell.quorbel) continue;
    for (const Finding& finding : cell.quorbel->findings) rules.insert(finding.rule);
  }
  if (rules.empty() && isClean()) {
    return kCleanStart + std::to_string(cells.size()) + kCleanMiddle + scenario + kCleanEnd;
  }

  std::vector<std::string> names;
  for (const SweepCell& cell : cells) names.push_back(cell.variant.name());
  std::string grid = row("rule", names) + "\n|---";
  for (std::size_t i = 0; i < cells.size(); ++i) grid += "|---";
  grid += "|";

  const auto addRow = [&](const std::string& head, const std::string* rule) {
    std::vector<std::string> entries;
    for (const SweepCell& cell : cells) entries.push_back(countEntry(cell, rule));
    grid += "\n" + row(head, entries);
  };
  for (const std::string& rule : rules) addRow("`" + rule + "`", &rule);
  if (rules.empty()) addRow(kAnyRuleRow, nullptr);
  return grid;
}

}  // namespace quorbelui::probe
