#include "probe/pixels/pixel_diff_finding.hpp"

#include <cmath>

#include "platform/foundation/number_text.hpp"

namespace quorbelui::probe {
namespace {

constexpr const char* kRule = "pixel-diff";
constexpr const char* kSuggestion =
    "Open the heat map to see which region changed. If the change is intended, re-record the baseline; if it is not, "
    "the semantic channel will not catch it — pixels are the only evidence for colour, gradient, shadow and glyph "
    "rendering.";

std::string whole(double value) { return std::to_string(static_cast<long long>(std::trunc(value))); }

}  // namespace

Finding makePixelDiffFinding(const std::string& scenario, const std::optional<std::string>& nodeID,
                             const PixelDiffResult& result, std::uint8_t perChannel,
                             const std::optional<PixelDiffArtifacts>& artifacts) {
  const double percent = result.totalPixels() == 0 ? 0.0
                                                   : static_cast<double>(result.differingPixels()) /
                                                         static_cast<double>(result.totalPixels()) * 100;
  std::string message = "pixels changed in '" + scenario + "': max channel delta " +
                        std::to_string(result.maxChannelDelta()) + " (tolerance " + std::to_string(perChannel) +
                        ") across " + std::to_string(result.differingPixels()) + " of " +
                        std::to_string(result.totalPixels()) + " pixels (" + foundation::formatFixed(percent, 2) + "%)";
  if (const auto& region = result.changedRegion()) {
    message += ", bounded by (" + whole(region->x) + ", " + whole(region->y) + ") " + whole(region->width) + "x" +
               whole(region->height);
  }
  if (artifacts) {
    message += ". Artifacts: baseline " + artifacts->baselinePath + ", candidate " + artifacts->candidatePath +
               ", heat map " + artifacts->heatPath;
  }
  return Finding{kRule, Finding::Severity::error, nodeID.value_or(scenario), std::move(message), kSuggestion};
}

}  // namespace quorbelui::probe
