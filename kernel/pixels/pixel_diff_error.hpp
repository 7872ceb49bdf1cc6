#pragma once
// The one error of every pixel comparison: inputs that cannot be compared at all.

#include <cstdint>
#include <string>
#include <variant>

#include "kernel/tree/geometry.hpp"
#include "platform/foundation/error.hpp"

namespace quorbelui {

class PixelDiffError : public Error {
 public:
  enum class Case { dimensionMismatch, malformedRaster, backendMismatch, regionOutOfBounds, unknownRegionNode };

  struct DimensionMismatch {
    std::int64_t baselineWidth, baselineHeight, candidateWidth, candidateHeight;
    friend bool operator==(const DimensionMismatch&, const DimensionMismatch&) = default;
  };
  struct MalformedRaster {
    std::int64_t width, height, neededBytes, suppliedBytes;
    friend bool operator==(const MalformedRaster&, const MalformedRaster&) = default;
  };
  struct BackendMismatch {
    std::string baselineBackend, candidateBackend;
    friend bool operator==(const BackendMismatch&, const BackendMismatch&) = default;
  };
  struct RegionOutOfBounds {
    Rect region;  // in points, exactly as requested
    std::int64_t rasterWidth, rasterHeight;
    friend bool operator==(const RegionOutOfBounds&, const RegionOutOfBounds&) = default;
  };
  struct UnknownRegionNode {
    std::string nodeID, scenarioName;
    friend bool operator==(const UnknownRegionNode&, const UnknownRegionNode&) = default;
  };
  using Payload =
      std::variant<DimensionMismatch, MalformedRaster, BackendMismatch, RegionOutOfBounds, UnknownRegionNode>;

  static PixelDiffError dimensionMismatch(std::int64_t baselineWidth, std::int64_t baselineHeight,
                                          std::int64_t candidateWidth, std::int64_t candidateHeight);
  static PixelDiffError malformedRaster(std::int64_t width, std::int64_t height, std::int64_t neededBytes,
                                        std::int64_t suppliedBytes);
  static PixelDiffError backendMismatch(std::string baselineBackend, std::string candidateBackend);
  static PixelDiffError regionOutOfBounds(Rect region, std::int64_t rasterWidth, std::int64_t rasterHeight);
  static PixelDiffError unknownRegionNode(std::string nodeID, std::string scenarioName);

  Case errorCase() const { return static_cast<Case>(payload_.index()); }
  const Payload& payload() const { return payload_; }
  std::string description() const { return what(); }

  friend bool operator==(const PixelDiffError& a, const PixelDiffError& b) { return a.payload_ == b.payload_; }

 private:
  explicit PixelDiffError(Payload payload);
  Payload payload_;
};

}  // namespace quorbelui
