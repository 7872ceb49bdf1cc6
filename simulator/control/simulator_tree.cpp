#include "simulator/control/simulator_tree.hpp"

#include <algorithm>

#include "kernel/pixels/color_sampler.hpp"
#include "platform/foundation/unicode.hpp"
#include "witness/vision/vision_inspector.hpp"

namespace quorbelui::cli::SimulatorRuntime {
namespace {

constexpr std::int64_t kSmallCaptureWidth = 700;
constexpr std::int64_t kTripleScaleWidth = 1080;
constexpr double kMinimumOverlap = 0.3;
constexpr std::string_view kRootIdPrefix = "simulator-";
constexpr std::string_view kRootPath = "root";

bool hasArea(const Rect& frame) { return frame.width > 0 && frame.height > 0; }

// The overlap over the smaller area; 0 when they do not overlap.
double overlapShare(const Rect& a, const Rect& b) {
  const double width = std::min(a.maxX(), b.maxX()) - std::max(a.x, b.x);
  const double height = std::min(a.maxY(), b.maxY()) - std::max(a.y, b.y);
  const double smaller = std::min(a.width * a.height, b.width * b.height);
  if (!(width > 0 && height > 0 && smaller > 0)) return 0;
  return width * height / smaller;
}

void collectCandidates(const SemanticNode& node, std::vector<const SemanticNode*>& out) {
  if (node.role != Role::Kind::container && hasArea(node.frame)) out.push_back(&node);
  for (const SemanticNode& child : node.children) collectCandidates(child, out);
}

void fuseNode(SemanticNode& node, const std::vector<const SemanticNode*>& candidates) {
  if (node.role != Role::Kind::container && hasArea(node.frame)) {
    auto match = std::find_if(candidates.begin(), candidates.end(), [&](const SemanticNode* candidate) {
      return overlapShare(candidate->frame, node.frame) >= kMinimumOverlap;
    });
    if (match != candidates.end()) {
      const SemanticNode& element = **match;
      if (node.role == Role::Kind::text) node.role = element.role;
      if ((!node.text || node.text->empty()) && element.text && !element.text->empty()) node.text = element.text;
      if (!element.id.empty() && element.id != element.structuralPath)
        node.attributes.insert_or_assign(std::string(simulator_attributes::axId), element.id);
      node.attributes.insert_or_assign(std::string(simulator_attributes::axFused), true);
    }
  }
  for (SemanticNode& child : node.children) fuseNode(child, candidates);
}

bool within(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.maxX() <= outer.maxX() && inner.maxY() <= outer.maxY();
}

void divideFrames(SemanticNode& node, double factor) {
  node.frame = Rect{node.frame.x / factor, node.frame.y / factor, node.frame.width / factor,
                    node.frame.height / factor};
  for (SemanticNode& child : node.children) divideFrames(child, factor);
}

}  // namespace

double inferredPointScale(const SimulatorDevice& device, std::int64_t rasterWidth) {
  if (rasterWidth < kSmallCaptureWidth) return 1.0;
  if (device.platformFamily() == "iOS" && rasterWidth >= kTripleScaleWidth) return 3.0;
  return 2.0;
}

SemanticNode assembleSemanticTree(const SimulatorDevice& device, const PixelRaster& raster,
                                  const std::vector<witness::RecognizedObservation>& observations,
                                  std::optional<double> pointScale) {
  const double scale = std::max(pointScale.value_or(inferredPointScale(device, raster.width())), 1.0);
  witness::WindowInfo window;
  window.width = static_cast<double>(raster.width()) / scale;
  window.height = static_cast<double>(raster.height()) / scale;
  window.title = device.name + " (" + device.platformFamily() + ")";
  SemanticNode tree = witness::VisionInspector::assembleTree(window, observations);
  tree.id = std::string(kRootIdPrefix) + foundation::toLowerCase(device.udid);
  tree.attributes.insert_or_assign(std::string(simulator_attributes::udid), device.udid);
  tree.attributes.insert_or_assign(std::string(simulator_attributes::name), device.name);
  tree.attributes.insert_or_assign(std::string(simulator_attributes::platform), device.platformFamily());
  tree.attributes.insert_or_assign(std::string(simulator_attributes::runtime), device.runtime);
  tree.attributes.insert_or_assign(std::string(simulator_attributes::scale), scale);
  return ColorSampler::annotate(tree.withAssignedStructuralPaths(kRootPath), raster, scale, 0, 0, std::nullopt);
}

std::vector<witness::RecognizedObservation> withoutGlyphRectangles(
    const std::vector<witness::RecognizedObservation>& observations) {
  std::vector<witness::RecognizedObservation> kept;
  for (const witness::RecognizedObservation& observation : observations) {
    const bool insideText =
        observation.role == Role::Kind::container &&
        std::any_of(observations.begin(), observations.end(), [&](const witness::RecognizedObservation& line) {
          return line.role == Role::Kind::text && within(observation.normalizedBox, line.normalizedBox);
        });
    if (!insideText) kept.push_back(observation);
  }
  return kept;
}

SemanticNode fuseAXAndOCR(const SemanticNode& ocrTree, const std::optional<SemanticNode>& axTree) {
  if (!axTree) return ocrTree;
  std::vector<const SemanticNode*> candidates;
  collectCandidates(*axTree, candidates);
  if (candidates.empty()) return ocrTree;
  SemanticNode fused = ocrTree;
  fuseNode(fused, candidates);
  fused.attributes.insert_or_assign(std::string(simulator_attributes::axFusion), true);
  return fused;
}

SemanticNode inDevicePoints(const SemanticNode& tree, double factor) {
  SemanticNode scaled = tree;
  if (factor > 0 && factor != 1) divideFrames(scaled, factor);
  return scaled;
}

}  // namespace quorbelui::cli::SimulatorRuntime
