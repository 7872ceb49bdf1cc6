#pragma once
// The "pixel-diff" finding: what changed, how much, where, and where the
// evidence lies.

#include <cstdint>
#include <optional>
#include <string>

#include "kernel/lint/quorbel.hpp"
#include "kernel/pixels/pixel_diff.hpp"
#include "probe/pixels/pixel_diff_artifacts.hpp"

namespace quorbelui::probe {

// The finding names the node, or the scenario when no node is given.
Finding makePixelDiffFinding(const std::string& scenario, const std::optional<std::string>& nodeID,
                             const PixelDiffResult& result, std::uint8_t perChannel,
                             const std::optional<PixelDiffArtifacts>& artifacts);

}  // namespace quorbelui::probe
