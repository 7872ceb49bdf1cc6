#include "kernel/pixels/pixel_diff_error.hpp"

#include <cmath>

#include "platform/foundation/number_text.hpp"

namespace quorbelui {
namespace {

std::string integer(std::int64_t value) { return std::to_string(value); }

// A region coordinate truncated toward zero; values no integer can hold keep a readable form.
std::string truncated(double value) {
  if (!std::isfinite(value)) return foundation::formatNumber(value);
  double whole = std::trunc(value);
  if (whole >= -0x1p63 && whole < 0x1p63) return std::to_string(static_cast<std::int64_t>(whole));
  return foundation::formatFixed(whole, 0);
}

std::string message(const PixelDiffError::DimensionMismatch& p) {
  return "cannot compare pixels: baseline is " + integer(p.baselineWidth) + "x" + integer(p.baselineHeight) +
         " but candidate is " + integer(p.candidateWidth) + "x" + integer(p.candidateHeight) +
         ". A size change is a layout change \u2014 verify it with the semantic channel, which can name the node "
         "that resized, then re-record the baseline.";
}

std::string message(const PixelDiffError::MalformedRaster& p) {
  return "cannot compare pixels: a " + integer(p.width) + "x" + integer(p.height) + " raster needs " +
         integer(p.neededBytes) + " bytes but carries " + integer(p.suppliedBytes) +
         ". The decode step produced a buffer that does not match its own dimensions.";
}

std::string message(const PixelDiffError::BackendMismatch& p) {
  return "cannot compare pixels: baseline was captured with the '" + p.baselineBackend +
         "' backend and the candidate with '" + p.candidateBackend +
         "'. The two do not produce identical bytes for the same view, so the difference would be the backend "
         "rather than the UI. Re-capture the candidate with '" +
         p.baselineBackend + "', or re-record the baseline.";
}

std::string message(const PixelDiffError::RegionOutOfBounds& p) {
  return "cannot compare pixels: the requested region (" + truncated(p.region.x) + ", " + truncated(p.region.y) + ") " +
         truncated(p.region.width) + "x" + truncated(p.region.height) + " is not wholly inside the " +
         integer(p.rasterWidth) + "x" + integer(p.rasterHeight) +
         " capture. The node has moved or resized past the viewport \u2014 the semantic channel can name what "
         "moved, and `offscreen` or `clipped-content` will already be reporting it.";
}

std::string message(const PixelDiffError::UnknownRegionNode& p) {
  return "cannot compare pixels: '" + p.scenarioName + "' has no probed node '" + p.nodeID +
         "' to scope the comparison to. Check the id against `.quorbelProbe(_:)`, or compare the whole frame "
         "instead of a region.";
}

std::string describe(const PixelDiffError::Payload& payload) {
  return std::visit([](const auto& p) { return message(p); }, payload);
}

}  // namespace

PixelDiffError::PixelDiffError(Payload payload) : Error(describe(payload)), payload_(std::move(payload)) {}

PixelDiffError PixelDiffError::dimensionMismatch(std::int64_t baselineWidth, std::int64_t baselineHeight,
                                                 std::int64_t candidateWidth, std::int64_t candidateHeight) {
  return PixelDiffError(DimensionMismatch{baselineWidth, baselineHeight, candidateWidth, candidateHeight});
}

PixelDiffError PixelDiffError::malformedRaster(std::int64_t width, std::int64_t height, std::int64_t neededBytes,
                                               std::int64_t suppliedBytes) {
  return PixelDiffError(MalformedRaster{width, height, neededBytes, suppliedBytes});
}

PixelDiffError PixelDiffError::backendMismatch(std::string baselineBackend, std::string candidateBackend) {
  return PixelDiffError(BackendMismatch{std::move(baselineBackend), std::move(candidateBackend)});
}

PixelDiffError PixelDiffError::regionOutOfBounds(Rect region, std::int64_t rasterWidth, std::int64_t rasterHeight) {
  return PixelDiffError(RegionOutOfBounds{region, rasterWidth, rasterHeight});
}

PixelDiffError PixelDiffError::unknownRegionNode(std::string nodeID, std::string scenarioName) {
  return PixelDiffError(UnknownRegionNode{std::move(nodeID), std::move(scenarioName)});
}

}  // namespace quorbelui
