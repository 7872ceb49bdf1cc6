#include <gtest/gtest.h>

#include <filesystem>

#include "kernel/pixels/pixel_diff_error.hpp"
#include "platform/foundation/digest.hpp"
#include "platform/foundation/file_io.hpp"
#include "platform/foundation/number_text.hpp"
#include "platform/foundation/png_codec.hpp"
#include "probe/pixels/decode_capture.hpp"
#include "probe/pixels/pixel_compare.hpp"
#include "probe/pixels/pixel_diff_artifacts.hpp"
#include "probe/tests/host/host_fixture.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::probe {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;

const std::string kSuggestion =
    "Open the heat map to see which region changed. If the change is intended, re-record the baseline; if it is not, "
    "the semantic channel will not catch it — pixels are the only evidence for colour, gradient, shadow and glyph "
    "rendering.";

// An opaque grey image with the given pixels' red channel raised by `delta`.
PixelCapture image(const std::string& name, int width, int height, const std::vector<std::pair<int, int>>& changed,
                   int delta = 41, PixelBackend backend = PixelBackend::cacheDisplay) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
  for (std::size_t i = 0; i < rgba.size(); i += 4) rgba[i] = rgba[i + 1] = rgba[i + 2] = 100, rgba[i + 3] = 255;
  for (const auto& [x, y] : changed) rgba[(static_cast<std::size_t>(y) * width + x) * 4] += delta;
  return PixelCapture::of(foundation::encodePng(width, height, rgba), width, height, backend, name);
}

std::vector<std::pair<int, int>> block(int x, int y, int width, int height) {
  std::vector<std::pair<int, int>> pixels;
  for (int dy = 0; dy < height; ++dy)
    for (int dx = 0; dx < width; ++dx) pixels.emplace_back(x + dx, y + dy);
  return pixels;
}

class PixelCompareTest : public testing::HostFixture {
 protected:
  quorbelui::testing::TemporaryFolder root;
};

TEST_F(PixelCompareTest, TheToggleIsFoundAndItsEvidenceWritten) {
  auto host = this->host("toggle-layout");
  host->currentTree();
  const PixelCapture before = host->capturePixels(PixelBackend::cacheDisplay);
  host->apply(ProbeAction::toggle("advanced-toggle"));
  host->currentTree();
  const PixelCapture after = host->capturePixels(PixelBackend::cacheDisplay);

  const auto outcome = PixelCompare::compare(before, after, std::nullopt, PixelTolerance::standard, root.path());
  ASSERT_TRUE(outcome.finding.has_value());
  EXPECT_FALSE(outcome.artifactError.has_value());
  const fs::path folder = root / "toggle-layout";
  for (const char* file : {"baseline.png", "candidate.png", "heat.png"}) EXPECT_TRUE(fs::exists(folder / file));
  EXPECT_EQ(foundation::readFile(folder / "baseline.png"), before.png);
  EXPECT_EQ(foundation::readFile(folder / "candidate.png"), after.png);
  EXPECT_EQ(foundation::pngHeaderSize(foundation::readFile(folder / "heat.png")), (foundation::PngSize{390, 844}));

  const Finding& finding = *outcome.finding;
  EXPECT_EQ(finding.rule, "pixel-diff");
  EXPECT_EQ(finding.severity, Finding::Severity::error);
  EXPECT_EQ(finding.nodeID, "toggle-layout");
  EXPECT_EQ(finding.suggestion, kSuggestion);
  EXPECT_EQ(kSuggestion.size(), 233u);
  const auto& region = outcome.result.changedRegion();
  ASSERT_TRUE(region.has_value());
  const std::string expected =
      "pixels changed in 'toggle-layout': max channel delta " + std::to_string(outcome.result.maxChannelDelta()) +
      " (tolerance 2) across " + std::to_string(outcome.result.differingPixels()) + " of 329160 pixels (" +
      foundation::formatFixed(static_cast<double>(outcome.result.differingPixels()) / 329160 * 100, 2) +
      "%), bounded by (" + std::to_string(static_cast<long long>(region->x)) + ", " +
      std::to_string(static_cast<long long>(region->y)) + ") " + std::to_string(static_cast<long long>(region->width)) +
      "x" + std::to_string(static_cast<long long>(region->height)) + ". Artifacts: baseline " +
      (folder / "baseline.png").string() + ", candidate " + (folder / "candidate.png").string() + ", heat map " +
      (folder / "heat.png").string();
  EXPECT_EQ(finding.message, expected);

  // The two rows shown by the toggle lie below the toggle, inside the change.
  const SemanticNode tree = host->currentTree();
  const auto regional =
      PixelCompare::compareRegion(before, after, "sync-row", tree, PixelTolerance::standard, root.path());
  ASSERT_TRUE(regional.finding.has_value());
  EXPECT_EQ(regional.finding->nodeID, "sync-row");
  EXPECT_TRUE(fs::exists(root / "toggle-layout-sync-row" / "heat.png"));
  EXPECT_EQ(foundation::readFile(root / "toggle-layout-sync-row" / "candidate.png"), after.png);
}

TEST_F(PixelCompareTest, TheMessageGivesCountsShareAndBoundsExactly) {
  const PixelCapture baseline = image("checkout", 240, 200, {});
  const PixelCapture candidate = image("checkout", 240, 200, block(10, 20, 30, 4));
  const auto outcome = PixelCompare::compare(baseline, candidate, std::nullopt, PixelTolerance::standard, std::nullopt);
  ASSERT_TRUE(outcome.finding.has_value());
  EXPECT_EQ(outcome.finding->message,
            "pixels changed in 'checkout': max channel delta 41 (tolerance 2) across 120 of 48000 pixels (0.25%), "
            "bounded by (10, 20) 30x4");
  EXPECT_EQ(outcome.finding->nodeID, "checkout");

  const auto named = PixelCompare::compare(baseline, candidate, "total-label", PixelTolerance::standard, root.path());
  EXPECT_EQ(named.finding->nodeID, "total-label");
  // The whole frame is compared: the folder carries no region label.
  EXPECT_TRUE(fs::exists(root / "checkout" / "heat.png"));
}

TEST_F(PixelCompareTest, TheToleratedShareIsInclusive) {
  // 100 pixels; one of them differs beyond the per-channel tolerance.
  const PixelCapture baseline = image("s", 10, 10, {});
  struct Case {
    std::vector<std::pair<int, int>> changed;
    int delta;
    double fraction;
    bool finding;
  };
  for (const Case& c : {Case{{}, 41, 0, false}, Case{{{3, 3}}, 41, 0.01, false}, Case{{{3, 3}, {4, 4}}, 41, 0.01, true},
                        Case{{{3, 3}}, 41, 0, true}, Case{{{3, 3}}, 2, 0, false}, Case{{{3, 3}}, 3, 0, true}}) {
    const auto outcome = PixelCompare::compare(baseline, image("s", 10, 10, c.changed, c.delta), std::nullopt,
                                               PixelTolerance(2, c.fraction), root.path());
    EXPECT_EQ(outcome.finding.has_value(), c.finding) << c.changed.size() << " pixels, delta " << c.delta;
  }
  // Nothing was written where no finding was made.
  EXPECT_EQ(std::distance(fs::directory_iterator(root.path()), fs::directory_iterator()), 1);
}

TEST_F(PixelCompareTest, BackendsAndRegionNodesAreCheckedBeforeAnythingIsDecoded) {
  PixelCapture garbage = image("s", 4, 4, {});
  garbage.png = "not a png";
  PixelCapture otherBackend = garbage;
  otherBackend.backend = PixelBackend::imageRenderer;
  try {
    PixelCompare::compare(garbage, otherBackend, std::nullopt, PixelTolerance::standard, std::nullopt);
    ADD_FAILURE() << "compared across backends";
  } catch (const PixelDiffError& error) {
    EXPECT_EQ(error, PixelDiffError::backendMismatch("cacheDisplay", "imageRenderer"));
  }
  SemanticNode tree;
  tree.id = "root";
  try {
    PixelCompare::compareRegion(garbage, garbage, "ghost", tree, PixelTolerance::standard, std::nullopt);
    ADD_FAILURE() << "compared a region of no node";
  } catch (const PixelDiffError& error) {
    EXPECT_EQ(error, PixelDiffError::unknownRegionNode("ghost", "s"));
    EXPECT_STREQ(error.what(),
                 "cannot compare pixels: 's' has no probed node 'ghost' to scope the comparison to. Check the id "
                 "against `.quorbelProbe(_:)`, or compare the whole frame instead of a region.");
  }
  try {
    PixelCompare::compare(garbage, garbage, std::nullopt, PixelTolerance::standard, std::nullopt);
    ADD_FAILURE() << "decoded garbage";
  } catch (const PixelCompareError& error) {
    EXPECT_EQ(error, PixelCompareError::decodeFailed("s"));
    EXPECT_STREQ(error.what(),
                 "pixel comparison failed for 's': the capture's bytes could not be decoded as an image. The capture "
                 "is corrupt; re-record it.");
  }
}

TEST(DecodeCaptureTest, RecordedSizesMustBePlausibleAndMatchTheHeader) {
  const PixelCapture good = image("s", 4, 3, {});
  EXPECT_EQ(decodeCapture(good).width(), 4);
  struct Case {
    std::int64_t wide, high;
  };
  for (const Case& c :
       {Case{0, 3}, Case{4, 0}, Case{-4, 3}, Case{100000, 3}, Case{5, 3}, Case{4, 2}, Case{INT64_MAX, INT64_MAX}}) {
    PixelCapture capture = good;
    capture.pixelsWide = c.wide;
    capture.pixelsHigh = c.high;
    EXPECT_THROW(decodeCapture(capture), PixelCompareError) << c.wide << "x" << c.high;
  }
}

TEST_F(PixelCompareTest, ArtifactFoldersAreSafeNamesThatKeepNamesApart) {
  char hash[24];
  std::snprintf(hash, sizeof hash, "%llx", static_cast<unsigned long long>(foundation::fnv1a64("Checkout Flow")));
  EXPECT_EQ(pixelDiffFolderName("checkout"), "checkout");
  EXPECT_EQ(pixelDiffFolderName("checkout-save"), "checkout-save");
  EXPECT_EQ(pixelDiffFolderName("Checkout Flow"), std::string("checkout-flow-") + hash);
  EXPECT_NE(pixelDiffFolderName("Login Screen"), pixelDiffFolderName("login-screen"));
  EXPECT_TRUE(pixelDiffFolderName("Übersicht/2").starts_with("übersicht-2-"));

  SemanticNode tree;
  tree.id = "root";
  SemanticNode save;
  save.id = "save";
  save.frame = Rect{8, 4, 10, 10};
  tree.children.push_back(save);
  const auto outcome = PixelCompare::compareRegion(image("checkout", 40, 30, {}), image("checkout", 40, 30, {{9, 5}}),
                                                   "save", tree, PixelTolerance::standard, root.path());
  ASSERT_TRUE(outcome.finding.has_value());
  EXPECT_EQ(outcome.result.totalPixels(), 100);
  EXPECT_EQ(foundation::pngHeaderSize(foundation::readFile(root / "checkout-save" / "heat.png")),
            (foundation::PngSize{10, 10}));
}

TEST_F(PixelCompareTest, AFailedArtifactWriteKeepsTheComparison) {
  foundation::writeFileAtomically(root / "occupied", "a file where the root should be");
  const auto outcome = PixelCompare::compare(image("s", 4, 4, {}), image("s", 4, 4, {{1, 1}}), std::nullopt,
                                             PixelTolerance::standard, root / "occupied");
  EXPECT_EQ(outcome.result.differingPixels(), 1);
  ASSERT_TRUE(outcome.finding.has_value());
  EXPECT_EQ(outcome.finding->message.find(". Artifacts:"), std::string::npos);
  ASSERT_TRUE(outcome.artifactError.has_value());
  const std::string folder = (root / "occupied" / "s").string();
  EXPECT_EQ(outcome.artifactError->errorCase(), PixelCompareError::Case::artifactWriteFailed);
  EXPECT_EQ(outcome.artifactError->description(),
            "pixel comparison produced a result but could not write its artifacts to '" + folder +
                "': " + outcome.artifactError->reason() +
                ". The comparison itself is unaffected; the finding will cite no artifact paths.");
  EXPECT_FALSE(outcome.artifactError->reason().empty());
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::probe
