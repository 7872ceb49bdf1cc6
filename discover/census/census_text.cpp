#include "discover/census/census_text.hpp"

#include <string_view>

namespace quorbelui::discover::TypedCensus {
namespace {

constexpr std::string_view kCoveredMarker = "covered  ";
constexpr std::string_view kUncoveredMarker = "UNCOVERED";
constexpr std::string_view kNeedsData = "  (needs data)";
constexpr std::string_view kSummaryOf = " of ";
constexpr std::string_view kSummaryEnd =
    " views covered (typed scan; every view, helpers included, not only top-level screens)";

}  // namespace

std::string censusLine(const Screen& screen) {
  std::string line(screen.covered ? kCoveredMarker : kUncoveredMarker);
  line += ' ';
  line += kindName(screen.kind);
  line += "  " + screen.name + "  " + screen.file + ":" + std::to_string(screen.line);
  if (screen.needsArguments) line += kNeedsData;
  return line;
}

std::string censusText(const Report& report) {
  std::string text;
  for (const Screen& screen : report.screens) text += censusLine(screen) + "\n";
  text += std::to_string(report.covered);
  text += kSummaryOf;
  text += std::to_string(report.total);
  text += kSummaryEnd;
  text += '\n';
  return text;
}

}  // namespace quorbelui::discover::TypedCensus
