#pragma once
// What two renders of one scenario that came out different show: both sizes
// and hashes, and advice on the usual causes.

#include <cstdint>
#include <string>

#include "probe/pixels/pixel_backend.hpp"

namespace quorbelui::probe {

struct NondeterminismEvidence {
  std::string scenarioName;
  std::string firstHash;
  std::string secondHash;
  std::int64_t firstByteCount = 0;
  std::int64_t secondByteCount = 0;
  PixelBackend backend = PixelBackend::cacheDisplay;

  // Why the scenario cannot have a pixel baseline, with both renders' figures.
  std::string advice() const;

  friend bool operator==(const NondeterminismEvidence&, const NondeterminismEvidence&) = default;
};

}  // namespace quorbelui::probe
