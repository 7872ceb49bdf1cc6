#include <gtest/gtest.h>

#include <filesystem>

#include "testing/build_paths.hpp"
#include "platform/foundation/digest.hpp"
#include "platform/foundation/file_io.hpp"
#include "probe/pixels/decode_capture.hpp"
#include "probe/pixels/pixel_capture_error.hpp"
#include "probe/tests/host/host_fixture.hpp"

namespace quorbelui::probe {
namespace {
namespace QUORBELUI_TEST_UNIT {

class PixelCaptureTest : public testing::HostFixture {};

TEST_F(PixelCaptureTest, TheDisplayPathDrawsTheHostAtOnePixelAPointAndHashesItsPng) {
  auto host = this->host("toggle-layout");
  host->currentTree();
  const PixelCapture capture = host->capturePixels(PixelBackend::cacheDisplay);
  EXPECT_EQ(capture.pixelsWide, 390);
  EXPECT_EQ(capture.pixelsHigh, 844);
  EXPECT_EQ(capture.backend, PixelBackend::cacheDisplay);
  EXPECT_EQ(capture.scenarioName, "toggle-layout");
  EXPECT_EQ(capture.contentHash, foundation::fnv1a64Hex(capture.png));
  EXPECT_EQ(capture.contentHash.size(), 16u);
  EXPECT_EQ(capture.contentHash.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_TRUE(capture.hasPlausibleSize());
  // The picture carries ink, not only transparency.
  const PixelRaster raster = decodeCapture(capture);
  std::size_t opaque = 0;
  for (std::size_t i = 3; i < raster.samples().size(); i += 4) opaque += raster.samples()[i] == 255;
  EXPECT_GT(opaque, 1000u);

  const std::filesystem::path out = std::filesystem::path(quorbelui::testing::binaryDir()) / "probe-out";
  foundation::createDirectories(out);
  foundation::writeFileAtomically(out / "toggle-layout.png", capture.png);

  // Unchanged content captures the same bytes; the toggle changes them.
  EXPECT_EQ(host->capturePixels(PixelBackend::cacheDisplay), capture);
  host->apply(ProbeAction::toggle("advanced-toggle"));
  host->currentTree();
  EXPECT_NE(host->capturePixels(PixelBackend::cacheDisplay).png, capture.png);
}

TEST_F(PixelCaptureTest, TheRendererPathDrawsTheSamePixelsAndLeavesTheHostAsItWas) {
  auto host = this->host("toggle-layout");
  host->currentTree();
  const auto sitesBefore = host->actionableProbes();
  const std::int64_t updatesBefore = host->sink().updateCount();
  ASSERT_FALSE(sitesBefore.empty());

  const PixelCapture rendered = host->capturePixels(PixelBackend::imageRenderer);
  EXPECT_EQ(rendered.backend, PixelBackend::imageRenderer);
  EXPECT_EQ(rendered.pixelsWide, 390);
  EXPECT_EQ(rendered.pixelsHigh, 844);
  EXPECT_EQ(host->actionableProbes(), sitesBefore);
  EXPECT_EQ(host->sink().updateCount(), updatesBefore);
  EXPECT_EQ(decodeCapture(rendered), decodeCapture(host->capturePixels(PixelBackend::cacheDisplay)));
  // The host still acts on its sites.
  host->apply(ProbeAction::toggle("advanced-toggle"));
  EXPECT_NE(host->currentTree().node("sync-row"), nullptr);
}

TEST_F(PixelCaptureTest, AHostWithoutAreaIsRefusedByEitherBackendBeforeDrawing) {
  for (const PixelBackend backend : allPixelBackends) {
    const auto host = registry.entry("toggle-layout")->host(Size{0, 844}, 3, std::nullopt, loop);
    try {
      host->capturePixels(backend);
      ADD_FAILURE() << "no error for " << rawValue(backend);
    } catch (const PixelCaptureError& error) {
      EXPECT_EQ(error, PixelCaptureError::emptyViewport("toggle-layout", 0, 844));
      EXPECT_STREQ(error.what(),
                   "pixel capture failed for 'toggle-layout': viewport is 0.0x844.0, which has no area to render. "
                   "Give the scenario an explicit viewport.");
    }
  }
}

TEST(PixelBackendTest, OnlyTheExactRawValuesNameABackend) {
  EXPECT_EQ(pixelBackend("cacheDisplay"), PixelBackend::cacheDisplay);
  EXPECT_EQ(pixelBackend("imageRenderer"), PixelBackend::imageRenderer);
  for (const char* text : {"CacheDisplay", "cache-display", "imagerenderer", ""})
    EXPECT_FALSE(pixelBackend(text).has_value()) << text;
  EXPECT_EQ(rawValue(allPixelBackends[0]), "cacheDisplay");
  EXPECT_EQ(rawValue(allPixelBackends[1]), "imageRenderer");
}

TEST(PixelCaptureErrorTest, TextsNameTheScenarioAndTheSizes) {
  EXPECT_STREQ(PixelCaptureError::bitmapUnavailable("demo", 5000, 20).what(),
               "pixel capture failed for 'demo': could not allocate a 5000x20 bitmap. The viewport is likely larger "
               "than available memory allows; render a smaller region.");
  EXPECT_STREQ(PixelCaptureError::rendererProducedNoImage("demo").what(),
               "pixel capture failed for 'demo': ImageRenderer produced no image. Try the .cacheDisplay backend, "
               "which renders the hosted view rather than re-evaluating the scenario body.");
  EXPECT_STREQ(PixelCaptureError::encodingFailed("demo").what(),
               "pixel capture failed for 'demo': the bitmap could not be encoded as PNG.");
  EXPECT_STREQ(PixelCaptureError::emptyViewport("demo", 0.5, 0).what(),
               "pixel capture failed for 'demo': viewport is 0.5x0.0, which has no area to render. Give the "
               "scenario an explicit viewport.");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::probe
