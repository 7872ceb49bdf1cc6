#pragma once
// The semantic tree of a simulator screen: the recognised texts and
// rectangles of one capture laid out in device points with sampled colours,
// optionally fused with the Simulator application's accessibility tree so
// that texts take the roles, labels and ids of the elements they overlap.

#include <optional>
#include <string_view>
#include <vector>

#include "simulator/control/simulator_device.hpp"
#include "kernel/pixels/pixel_raster.hpp"
#include "kernel/tree/semantic_node.hpp"
#include "witness/vision/recognized_observation.hpp"

namespace quorbelui::cli::SimulatorRuntime {

namespace simulator_attributes {
inline constexpr std::string_view udid = "simulator.udid";
inline constexpr std::string_view name = "simulator.name";
inline constexpr std::string_view platform = "simulator.platform";
inline constexpr std::string_view runtime = "simulator.runtime";
inline constexpr std::string_view scale = "simulator.scale";
inline constexpr std::string_view axFusion = "simulator.axFusion";
inline constexpr std::string_view axFused = "simulator.axFused";
inline constexpr std::string_view axId = "simulator.axId";
inline constexpr std::string_view appearance = "simulator.appearance";
inline constexpr std::string_view contentSize = "simulator.contentSize";
}  // namespace simulator_attributes

// Pixels a point for a capture of that width: 1 below 700 pixels, 3 for an
// iOS device from 1080, else 2.
double inferredPointScale(const SimulatorDevice& device, std::int64_t rasterWidth);

// The recognised observations under a root for the device's screen in
// points (the scale given, else inferred; never below 1), its id
// "simulator-" and the lower-cased UDID, with colours sampled.
SemanticNode assembleSemanticTree(const SimulatorDevice& device, const PixelRaster& raster,
                                  const std::vector<witness::RecognizedObservation>& observations,
                                  std::optional<double> pointScale);

// The observations without the rectangles that lie wholly inside a
// recognised line of text: at a simulator's scale the rectangle detector
// finds the counters of letters, which are no part of the interface.
std::vector<witness::RecognizedObservation> withoutGlyphRectangles(
    const std::vector<witness::RecognizedObservation>& observations);

// Each non-container node of the recognised tree takes the first
// accessibility element (pre-order, containers and empty frames left out)
// covering at least 0.3 of the smaller of the two frames. Frames are compared
// as given. Unchanged without an accessibility tree or candidates.
SemanticNode fuseAXAndOCR(const SemanticNode& ocrTree, const std::optional<SemanticNode>& axTree);

// A copy with every frame divided by `factor` (window points per device point).
SemanticNode inDevicePoints(const SemanticNode& tree, double factor);

}  // namespace quorbelui::cli::SimulatorRuntime
