#include "probe/pixels/pixel_compare.hpp"

#include "kernel/pixels/pixel_diff_error.hpp"
#include "probe/pixels/decode_capture.hpp"
#include "probe/pixels/pixel_diff_artifacts.hpp"
#include "probe/pixels/pixel_diff_finding.hpp"

namespace quorbelui::probe {
namespace {

void requireSameBackend(const PixelCapture& baseline, const PixelCapture& candidate) {
  if (baseline.backend != candidate.backend)
    throw PixelDiffError::backendMismatch(std::string(rawValue(baseline.backend)),
                                          std::string(rawValue(candidate.backend)));
}

// Inclusive: a differing share equal to the tolerated one still matches.
bool withinTolerance(const PixelDiffResult& result, const PixelTolerance& tolerance) {
  if (result.differingPixels() == 0) return true;
  const double share = result.totalPixels() == 0
                           ? 0.0
                           : static_cast<double>(result.differingPixels()) / static_cast<double>(result.totalPixels());
  return tolerance.maxDifferingFraction() >= share;
}

// Steps shared by both comparisons once the two rasters are at hand. The
// region label names the artifact folder; the node id names the finding.
PixelCompareOutcome judge(const PixelCapture& baseline, const PixelCapture& candidate, const PixelRaster& before,
                          const PixelRaster& after, const std::optional<std::string>& nodeID,
                          const std::optional<std::string>& regionLabel, const PixelTolerance& tolerance,
                          const std::optional<std::filesystem::path>& artifactRoot) {
  PixelCompareOutcome outcome{PixelDiff::compare(before, after, tolerance), std::nullopt, std::nullopt};
  if (withinTolerance(outcome.result, tolerance)) return outcome;
  std::optional<PixelDiffArtifacts> artifacts;
  if (artifactRoot) {
    const PixelRaster heat = PixelDiff::heatMap(before, after, tolerance);
    try {
      artifacts = writePixelDiffArtifacts(*artifactRoot, baseline, candidate, heat, regionLabel);
    } catch (const PixelCompareError& error) {
      if (error.errorCase() != PixelCompareError::Case::artifactWriteFailed) throw;
      outcome.artifactError = error;
    }
  }
  outcome.finding =
      makePixelDiffFinding(candidate.scenarioName, nodeID, outcome.result, tolerance.perChannel(), artifacts);
  return outcome;
}

}  // namespace

PixelCompareOutcome PixelCompare::compare(const PixelCapture& baseline, const PixelCapture& candidate,
                                          const std::optional<std::string>& nodeID, const PixelTolerance& tolerance,
                                          const std::optional<std::filesystem::path>& artifactRoot) {
  requireSameBackend(baseline, candidate);
  const PixelRaster before = decodeCapture(baseline);
  const PixelRaster after = decodeCapture(candidate);
  return judge(baseline, candidate, before, after, nodeID, std::nullopt, tolerance, artifactRoot);
}

PixelCompareOutcome PixelCompare::compareRegion(const PixelCapture& baseline, const PixelCapture& candidate,
                                                const std::string& nodeID, const SemanticNode& tree,
                                                const PixelTolerance& tolerance,
                                                const std::optional<std::filesystem::path>& artifactRoot) {
  requireSameBackend(baseline, candidate);
  const SemanticNode* node = tree.node(nodeID);
  if (node == nullptr) throw PixelDiffError::unknownRegionNode(nodeID, candidate.scenarioName);
  const PixelRaster before = decodeCapture(baseline).cropped(node->frame, 1);
  const PixelRaster after = decodeCapture(candidate).cropped(node->frame, 1);
  return judge(baseline, candidate, before, after, nodeID, nodeID, tolerance, artifactRoot);
}

}  // namespace quorbelui::probe
