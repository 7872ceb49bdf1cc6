#pragma once
// Compares two pixel captures of a scenario, whole or within one node's
// frame, into a pixel difference and, beyond the tolerance, a "pixel-diff"
// finding; with an artifact root it writes the evidence beside it.

#include <filesystem>
#include <optional>
#include <string>

#include "kernel/lint/quorbel.hpp"
#include "kernel/pixels/pixel_diff.hpp"
#include "kernel/tree/semantic_node.hpp"
#include "probe/pixels/pixel_capture.hpp"
#include "probe/pixels/pixel_compare_error.hpp"

namespace quorbelui::probe {

struct PixelCompareOutcome {
  PixelDiffResult result;
  std::optional<Finding> finding;
  // Set when the artifacts could not be written: the comparison stands and
  // the finding cites no artifact paths.
  std::optional<PixelCompareError> artifactError;
};

struct PixelCompare {
  // The folder callers are offered for artifacts, relative to their own root.
  static constexpr const char* artifactDirectory = "logs/pixel-diffs";

  // Throws PixelDiffError::backendMismatch before decoding anything, then
  // PixelCompareError or the kernel's PixelDiffError.
  static PixelCompareOutcome compare(const PixelCapture& baseline, const PixelCapture& candidate,
                                     const std::optional<std::string>& nodeID, const PixelTolerance& tolerance,
                                     const std::optional<std::filesystem::path>& artifactRoot);

  // Only the node's frame (one pixel a point); throws
  // PixelDiffError::unknownRegionNode before decoding when the tree has no such node.
  static PixelCompareOutcome compareRegion(const PixelCapture& baseline, const PixelCapture& candidate,
                                           const std::string& nodeID, const SemanticNode& tree,
                                           const PixelTolerance& tolerance,
                                           const std::optional<std::filesystem::path>& artifactRoot);
};

}  // namespace quorbelui::probe
