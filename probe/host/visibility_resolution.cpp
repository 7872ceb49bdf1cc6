#include "probe/host/oracle_host.hpp"

#include <cmath>
#include <cstring>

#include "probe/settle/layout_settle.hpp"

namespace quorbelui::probe {
namespace {

constexpr double kMaskDeadline = 0.5;
constexpr std::string_view kVisibilityKey = "quorbel.visibility";
constexpr const char* kUnobservable = "unobservable";

}  // namespace

SemanticNode OracleHost::resolveVisibility(const SemanticNode& tree) {
  if (visibilityRequests.empty()) return tree;
  std::map<std::string, Rect> frames;
  for (const SemanticNode* node : tree.flattened()) {
    if (!node->id.empty() && visibilityRequests.count(node->id)) frames.emplace(node->id, node->frame);
  }
  if (frames.empty()) return tree;
  const int width = static_cast<int>(hostSize_.width);
  const int height = static_cast<int>(hostSize_.height);
  std::map<std::string, VisibilityOutcome> outcomes;
  std::map<std::string, PixelRegion> regions;
  for (const auto& [id, frame] : frames) {
    const auto covering = PixelRegion::covering(frame, width, height);
    if (const auto* region = std::get_if<PixelRegion>(&covering)) {
      regions.emplace(id, *region);
    } else {
      outcomes[id] = std::get<PixelRegion::Refusal>(covering) == PixelRegion::Refusal::empty
                         ? VisibilityOutcome::hidden
                         : VisibilityOutcome::unobservable;
    }
  }
  if (!regions.empty()) {
    for (const auto& [id, outcome] : measureVisibility(regions)) outcomes[id] = outcome;
  }
  return annotateVisibility(outcomes, tree);
}

std::map<std::string, VisibilityOutcome> OracleHost::measureVisibility(
    const std::map<std::string, PixelRegion>& regions) {
  std::map<std::string, VisibilityOutcome> fallback;
  for (const auto& entry : regions) fallback.emplace(entry.first, VisibilityOutcome::unobservable);
  const auto baseline = renderVisibilityBitmap();
  if (!baseline) return fallback;
  ProbeVisibilityMask& mask = *sink_->visibilityMask();
  const std::set<std::string> sentinel{std::string(maskSentinelKey)};
  const auto acknowledged = [&mask, &sentinel]() -> ProgressToken {
    if (!mask.hasAcknowledged(sentinel)) return std::nullopt;
    return static_cast<std::uint64_t>(mask.generation());
  };
  std::map<std::string, VisibilityOutcome> outcomes;
  for (const auto& [id, region] : regions) {
    mask.setHidden({id});
    mask.setGeneration(mask.generation() + 1);
    if (!LayoutSettle::pump(target_, kMaskDeadline, 0, acknowledged).isSettled) {
      outcomes[id] = VisibilityOutcome::unobservable;
    } else if (!mask.hasAcknowledged({id})) {
      outcomes[id] = VisibilityOutcome::hidden;
    } else if (const auto masked = renderVisibilityBitmap()) {
      outcomes[id] = regionDiffers(*baseline, *masked, region) ? VisibilityOutcome::visible : VisibilityOutcome::hidden;
    } else {
      outcomes[id] = VisibilityOutcome::unobservable;
    }
  }
  mask.setHidden({});
  mask.setGeneration(mask.generation() + 1);
  if (!LayoutSettle::pump(target_, kMaskDeadline, 0, acknowledged).isSettled) return fallback;
  return outcomes;
}

std::optional<platform::ui::RgbaRaster> OracleHost::renderVisibilityBitmap() {
  const double width = std::round(hostSize_.width);
  const double height = std::round(hostSize_.height);
  if (width < 1 || height < 1) return std::nullopt;
  ++visibilityRenderCount_;
  hostingView_->layoutSubtreeIfNeeded();
  platform::ui::RgbaRaster raster = hostingView_->draw(1);
  if (raster.width != static_cast<int>(width) || raster.height != static_cast<int>(height)) return std::nullopt;
  return raster;
}

bool OracleHost::regionDiffers(const platform::ui::RgbaRaster& a, const platform::ui::RgbaRaster& b,
                               const PixelRegion& region) {
  if (a.width != b.width || a.height != b.height) return true;
  if (region.x1 > a.width || region.y1 > a.height) return true;
  const std::size_t span = static_cast<std::size_t>(region.x1 - region.x0) * 4;
  for (int y = region.y0; y < region.y1; ++y) {
    if (std::memcmp(a.pixel(region.x0, y), b.pixel(region.x0, y), span) != 0) return true;
  }
  return false;
}

SemanticNode OracleHost::annotateVisibility(const std::map<std::string, VisibilityOutcome>& outcomes,
                                            const SemanticNode& tree) {
  SemanticNode node = tree;
  for (auto& child : node.children) child = annotateVisibility(outcomes, child);
  if (node.id.empty()) return node;
  const auto it = outcomes.find(node.id);
  if (it == outcomes.end()) return node;
  switch (it->second) {
    case VisibilityOutcome::visible: node.isVisible = true; break;
    case VisibilityOutcome::hidden: node.isVisible = false; break;
    case VisibilityOutcome::unobservable:
      node.attributes.insert_or_assign(std::string(kVisibilityKey), AttributeValue(kUnobservable));
      break;
  }
  return node;
}

}  // namespace quorbelui::probe
