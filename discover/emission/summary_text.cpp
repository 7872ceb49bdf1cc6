#include "discover/emission/summary_text.hpp"

#include <string_view>

namespace quorbelui::discover::TypedSubjectEmitter {
namespace {

constexpr std::string_view kWrote = "wrote ";
constexpr std::string_view kSubjectsTo = " subject(s) to ";
constexpr std::string_view kNoData = " with no data, ";
constexpr std::string_view kOnPlaceholders = " on placeholders, ";
constexpr std::string_view kFromFixtures = " from fixtures; ";
constexpr std::string_view kUnavailableSkipped = " unavailable; skipped (not an identifier: ";
constexpr std::string_view kNotVisible = ", not visible from the runner: ";
constexpr std::string_view kNotImportable = ", in a target a runner cannot import: ";
constexpr std::string_view kDeclaredTwice = ", name declared twice: ";
constexpr std::string_view kImportedFor = "imported for the subjects: ";
constexpr std::string_view kTestable = "@testable ";
constexpr std::string_view kUnavailable = "unavailable  ";
constexpr std::string_view kNeeds = "  needs `";
constexpr std::string_view kFor = "` for `";

std::string number(std::int64_t value) { return std::to_string(value); }

}  // namespace

std::string summaryText(Summary const& summary) {
  std::string text = std::string(kWrote) + std::to_string(summary.subjects.size()) + std::string(kSubjectsTo) +
                     summary.path + ": " + number(summary.argumentFree) + std::string(kNoData) +
                     number(summary.placeholderFilled) + std::string(kOnPlaceholders) + number(summary.fixtureFilled) +
                     std::string(kFromFixtures) + std::to_string(summary.unavailable.size()) +
                     std::string(kUnavailableSkipped) + number(summary.skippedName) + std::string(kNotVisible) +
                     number(summary.skippedAccess) + std::string(kNotImportable) + number(summary.skippedModule) +
                     std::string(kDeclaredTwice) + number(summary.skippedAmbiguous) + ")\n";
  if (!summary.addedImports.empty() || !summary.addedTestableImports.empty()) {
    std::string line;
    for (std::string const& module : summary.addedImports) line += (line.empty() ? "" : ", ") + module;
    for (std::string const& module : summary.addedTestableImports)
      line += (line.empty() ? "" : ", ") + std::string(kTestable) + module;
    text += std::string(kImportedFor) + line + "\n";
  }
  for (Unavailable const& view : summary.unavailable) {
    Blocker const& blocker = view.blocker;
    text += std::string(kUnavailable) + view.name + "  " + view.file + ":" + number(view.line) + std::string(kNeeds) +
            blocker.type + std::string(kFor) + (blocker.path.empty() ? blocker.parameter : blocker.path) +
            "`: " + blocker.reason + "\n";
  }
  return text;
}

}  // namespace quorbelui::discover::TypedSubjectEmitter
