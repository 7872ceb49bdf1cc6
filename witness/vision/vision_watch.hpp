#pragma once
// After an input on recognised text: the watch of the window until what
// recognition reads there settles, and the findings that judge the outcome.
// Both take the observation as a function, so any source of pictures serves.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kernel/lint/quorbel.hpp"
#include "kernel/pixels/pixel_raster.hpp"
#include "kernel/tree/semantic_node.hpp"
#include "platform/foundation/main_loop.hpp"

namespace quorbelui::witness {

struct VisionObservation {
  SemanticNode tree;
  PixelRaster raster;
};

struct VisionWatchResult {
  // The last observation, or the one before the input when none followed.
  VisionObservation after;
  // Why an observation after the input failed, which ended the watch.
  std::optional<std::string> observationFailure;
};

// Every 120 ms until `timeout` seconds have passed (tested before each
// pause), or until two observations in a row read the same texts, the later
// one holding the expected text. Pauses run the loop; a cancelled token ends
// them with VisionFailure::cancelled.
VisionWatchResult watchUntilSettled(const VisionObservation& before,
                                    const std::function<VisionObservation()>& observe,
                                    const std::optional<std::string>& expectText, double timeout,
                                    foundation::MainLoop& loop, foundation::CancellationToken token);

// The expectation finding (or the unasserted one), the pixel finding, then
// "vision-observation-failed"; every finding names the after tree's root.
std::vector<Finding> judgeVisionOutcome(const VisionObservation& before, const VisionWatchResult& watched,
                                        const std::optional<std::string>& expectText);

// The pause of an action, on the caller's loop; cancellation ends it with VisionFailure::cancelled.
void pauseOrCancel(foundation::MainLoop& loop, std::chrono::milliseconds length, foundation::CancellationToken token);

}  // namespace quorbelui::witness
