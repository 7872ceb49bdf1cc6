// Trees with colours sampled from an off-screen drawing.

#include <cmath>

#include "appkit/render/appkit_renderer.hpp"
#include "kernel/pixels/color_sampler.hpp"
#include "platform/foundation/process_environment.hpp"
#include "platform/foundation/unicode.hpp"


namespace quorbelui::appkit {

namespace {

namespace w = platform::widgets;

constexpr const char* kAppearanceVariable = "QUORBELUI_APPEARANCE";

}  // namespace

ColorEnvironment AppKitRenderer::resolvedColorEnvironment(const std::map<std::string, std::string>& environment) {
  auto it = environment.find(kAppearanceVariable);
  if (it != environment.end() && foundation::toLowerCase(foundation::trimWhitespace(it->second)) == "dark")
    return {w::NSAppearance{w::NSAppearanceNameDarkAqua}, darkColorBackdrop};
  return {w::NSAppearance{w::NSAppearanceNameAqua}, colorBackdrop};
}

std::optional<PixelRaster> AppKitRenderer::raster(NSView& view) {
  double boundsWidth = view.bounds().width, boundsHeight = view.bounds().height;
  if (!std::isfinite(boundsWidth) || !std::isfinite(boundsHeight)) return std::nullopt;
  double w = std::ceil(boundsWidth), h = std::ceil(boundsHeight);
  if (w <= 0 || h <= 0 || w > double(maximumRasterSide) || h > double(maximumRasterSide)) return std::nullopt;
  std::optional<w::NSAppearance> remembered = view.appearance;
  view.appearance = resolvedColorEnvironment(foundation::processEnvironment()).appearance;
  w::NSBitmapImageRep bitmap = view.cacheDisplay({view.bounds().origin(), {w, h}});
  view.appearance = remembered;
  if (bitmap.samples.empty()) return std::nullopt;
  try {
    return PixelRaster(bitmap.width, bitmap.height, std::move(bitmap.samples));
  } catch (const Error&) {
    return std::nullopt;
  }
}

SemanticNode AppKitRenderer::coloredTree(NSView& view, std::optional<ViewportSize> viewport) {
  platform::ui::Rect rememberedFrame = view.frame();
  std::optional<w::NSAppearance> rememberedAppearance = view.appearance;
  ColorEnvironment chosen = resolvedColorEnvironment(foundation::processEnvironment());
  view.appearance = chosen.appearance;
  if (viewport) view.setFrame({rememberedFrame.origin(), *viewport});
  view.layoutSubtreeIfNeeded();
  SemanticNode node = tree(view);
  if (std::optional<PixelRaster> pixels = raster(view))
    ColorSampler::annotateInPlace(node, *pixels, 1, 0, 0, chosen.backdrop);
  view.setFrame(rememberedFrame);
  view.appearance = rememberedAppearance;
  return node;
}

}  // namespace quorbelui::appkit
