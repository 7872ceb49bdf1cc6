#include "engine/pixels/pixel_artifact.hpp"

#include "platform/foundation/file_error.hpp"
#include "platform/foundation/file_io.hpp"
#include "platform/foundation/unicode.hpp"
#include "probe/pixels/pixel_compare_error.hpp"

namespace quorbelui::cli::PixelArtifact {
namespace {

constexpr std::string_view kReplacement = "-";
constexpr std::string_view kHashSeparator = "-";
constexpr std::string_view kPngExtension = ".png";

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

std::string write(const probe::PixelCapture& capture, const std::filesystem::path& under) {
  const std::filesystem::path file = under / (stem(capture.scenarioName) + std::string(kHashSeparator) +
                                              capture.contentHash + std::string(kPngExtension));
  try {
    foundation::createDirectories(under);
    foundation::writeFileAtomically(file, capture.png);
  } catch (const foundation::FileError& error) {
    throw probe::PixelCompareError::artifactWriteFailed(under.string(), foundation::errorText(error.errorNumber()));
  } catch (const std::filesystem::filesystem_error& error) {
    throw probe::PixelCompareError::artifactWriteFailed(under.string(), error.code().message());
  }
  return file.string();
}

}  // namespace quorbelui::cli::PixelArtifact
