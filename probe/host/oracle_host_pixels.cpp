// The host's pixel channel: captures through either backend, the pixel cache
// in front of them, and what keys a cache entry.

#include <cmath>
#include <cstdint>

#include "platform/foundation/number_text.hpp"
#include "platform/foundation/png_codec.hpp"
#include "platform/foundation/png_error.hpp"
#include "platform/ui/renderer_identity.hpp"
#include "probe/host/oracle_host.hpp"
#include "probe/pixels/pixel_cache_error.hpp"
#include "probe/pixels/pixel_capture_error.hpp"

namespace quorbelui::probe {
namespace {

namespace ui = platform::ui;

constexpr const char* kUnresolvable = "unresolvable";

std::string encoded(const ui::RgbaRaster& raster, const std::string& scenario) {
  try {
    return foundation::encodePng(raster.width, raster.height, raster.samples);
  } catch (const foundation::PngError&) {
    throw PixelCaptureError::encodingFailed(scenario);
  }
}

std::string accentText(const ui::ResolvedColor& color) {
  std::string text;
  for (double component : {color.red, color.green, color.blue, color.alpha}) {
    if (!std::isfinite(component)) return kUnresolvable;
    if (!text.empty()) text += ",";
    text += foundation::formatFixed(component, 4);
  }
  return text;
}

}  // namespace

PixelCapture OracleHost::capturePixels(PixelBackend backend) {
  const double wide = std::round(hostSize_.width * pixelScale);
  const double high = std::round(hostSize_.height * pixelScale);
  if (!(wide > 0) || !(high > 0))
    throw PixelCaptureError::emptyViewport(scenarioName_, hostSize_.width, hostSize_.height);
  ui::RgbaRaster raster;
  if (backend == PixelBackend::imageRenderer) {
    ui::ImageRenderer renderer = makeImageRenderer();
    renderer.scale = pixelScale;
    std::optional<ui::RgbaRaster> image = renderer.render();
    if (!image) throw PixelCaptureError::rendererProducedNoImage(scenarioName_);
    raster = std::move(*image);
  } else {
    hostingView_->layoutSubtreeIfNeeded();
    try {
      raster = hostingView_->draw(pixelScale);
    } catch (const std::bad_alloc&) {
      throw PixelCaptureError::bitmapUnavailable(scenarioName_, static_cast<std::int64_t>(wide),
                                                 static_cast<std::int64_t>(high));
    }
  }
  std::string png = encoded(raster, scenarioName_);
  return PixelCapture::of(std::move(png), raster.width, raster.height, backend, scenarioName_);
}

OracleHost::CachedCapture OracleHost::capturePixelsCached(const SemanticNode& tree, const PixelCache& cache,
                                                          PixelBackend backend) {
  if (stateChangeCount_ != 0) return {capturePixels(backend), false};
  const PixelCacheKey key = cacheKey(tree, backend);
  if (std::optional<PixelCapture> hit = cache.fetch(key)) return {std::move(*hit), true};
  PixelCapture capture = capturePixels(backend);
  try {
    cache.store(capture, key);
  } catch (const PixelCacheError&) {
    // A cache that cannot be written only costs later lookups their hit.
  }
  return {std::move(capture), false};
}

PixelCacheKey OracleHost::cacheKey(const SemanticNode& tree, PixelBackend backend) const {
  return PixelCacheKey{scenarioName_,
                       PixelCacheKey::hash(tree),
                       hostSize_,
                       variant_.name(),
                       backend,
                       hostAppearance().fingerprint(),
                       PixelCache::currentResourceStamp(),
                       PixelCache::currentBuildID()};
}

HostAppearance OracleHost::hostAppearance() const {
  // The toolkit has no contrast, transparency, colour or inversion settings.
  return HostAppearance{ui::rendererName(),
                        accentText(ui::Color::accentColor().resolve(variant_.colorScheme)),
                        false,
                        false,
                        false,
                        false};
}

}  // namespace quorbelui::probe
