#include "cli/commands/pixel_artifact.hpp"

#include "platform/foundation/unicode.hpp"

namespace quorbelui::cli::PixelArtifact {
namespace {

constexpr std::string_view kReplacement = "-";

bool keepsWhole(const std::string& character) {
  if (character == "-" || character == "_") return true;
  const std::vector<char32_t> points = foundation::codePoints(character);
  if (points.empty()) return false;
  return foundation::isAlphabetic(points.front()) || foundation::hasNumericType(points.front());
}

}  // namespace

std::string stem(std::string_view scenarioName) {
  std::string out;
  for (const std::string& character : foundation::graphemeClusters(scenarioName))
    out += keepsWhole(character) ? character : std::string(kReplacement);
  return out;
}

}  // namespace quorbelui::cli::PixelArtifact
