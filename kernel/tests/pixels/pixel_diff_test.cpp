#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "kernel/pixels/pixel_diff.hpp"
#include "kernel/pixels/pixel_diff_error.hpp"
#include "kernel/pixels/pixel_raster.hpp"

namespace quorbelui {
namespace {
namespace QUORBELUI_TEST_UNIT {

std::vector<std::uint8_t> filled(std::int64_t width, std::int64_t height, std::uint8_t value = 100) {
  return std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4), value);
}

PixelRaster raster(std::int64_t width, std::int64_t height, std::uint8_t value = 100) {
  return PixelRaster(width, height, filled(width, height, value));
}

// Adds `delta` to one channel of pixel (x, y).
PixelRaster withPixelOff(const PixelRaster& base, std::int64_t x, std::int64_t y, int channel, int delta) {
  auto bytes = base.samples();
  auto& byte = bytes[static_cast<std::size_t>((y * base.width() + x) * 4 + channel)];
  byte = static_cast<std::uint8_t>(byte + delta);
  return PixelRaster(base.width(), base.height(), std::move(bytes));
}

template <typename F>
PixelDiffError caught(F&& operation) {
  try {
    operation();
  } catch (const PixelDiffError& error) {
    return error;
  }
  ADD_FAILURE() << "no PixelDiffError thrown";
  return PixelDiffError::unknownRegionNode("", "");
}

TEST(PixelDiff, EqualRastersMatchAndDrawAnEmptyHeatMap) {
  PixelRaster a = raster(5, 4);
  PixelDiffResult result = PixelDiff::compare(a, a, PixelTolerance::exact);
  EXPECT_EQ(result.differingPixels(), 0);
  EXPECT_EQ(result.totalPixels(), 20);
  EXPECT_EQ(result.maxChannelDelta(), 0);
  EXPECT_FALSE(result.changedRegion().has_value());
  EXPECT_EQ(result.differingFraction(), 0);
  EXPECT_TRUE(result.matches());
  EXPECT_EQ(PixelDiff::heatMap(a, a, PixelTolerance::exact), raster(5, 4, 0));
}

TEST(PixelDiff, ChannelDeltaBoundaries) {
  struct Case {
    const char* name;
    PixelTolerance tolerance;
    int channel;
    int delta;
    std::int64_t differing;
    bool matches;
  };
  const Case cases[] = {
      {"standard, off by 2 is equal", PixelTolerance::standard, 0, 2, 0, true},
      {"standard, off by 3 differs", PixelTolerance::standard, 1, 3, 1, false},
      {"exact, off by 1 differs", PixelTolerance::exact, 2, 1, 1, false},
      {"alpha alone differs", PixelTolerance::exact, 3, 1, 1, false},
      {"per channel 255 tolerates everything", PixelTolerance(255, 0), 0, 155, 0, true},
  };
  PixelRaster base = raster(4, 4);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PixelDiffResult result = PixelDiff::compare(base, withPixelOff(base, 1, 1, c.channel, c.delta), c.tolerance);
    EXPECT_EQ(result.differingPixels(), c.differing);
    EXPECT_EQ(result.maxChannelDelta(), c.delta);  // tolerated pixels count too
    EXPECT_EQ(result.matches(), c.matches);
  }
}

TEST(PixelDiff, DifferingFractionAtTheLimit) {
  PixelRaster base = raster(100, 100);
  PixelTolerance tolerance(0, 0.01);
  auto offIn = [&](int count) {
    auto bytes = base.samples();
    for (int i = 0; i < count; ++i) bytes[static_cast<std::size_t>(i) * 4] = 0;
    return PixelRaster(100, 100, std::move(bytes));
  };
  PixelDiffResult exactlyAtLimit = PixelDiff::compare(base, offIn(100), tolerance);
  EXPECT_EQ(exactlyAtLimit.differingFraction(), 0.01);
  EXPECT_TRUE(exactlyAtLimit.matches());
  EXPECT_FALSE(PixelDiff::compare(base, offIn(101), tolerance).matches());
}

TEST(PixelDiff, ChangedRegionIsTheBoundingBoxInPixels) {
  PixelRaster base = raster(10, 10);
  EXPECT_EQ(PixelDiff::compare(base, withPixelOff(base, 7, 3, 0, 9), PixelTolerance::exact).changedRegion(),
            (Rect{7, 3, 1, 1}));
  PixelRaster two = withPixelOff(withPixelOff(base, 2, 9, 0, 9), 5, 1, 2, 9);
  PixelDiffResult result = PixelDiff::compare(base, two, PixelTolerance::exact);
  EXPECT_EQ(result.changedRegion(), (Rect{2, 1, 4, 9}));
  EXPECT_EQ(result.differingPixels(), 2);
}

TEST(PixelTolerance, FractionIsClampedAndNaNIsTheStrictest) {
  EXPECT_EQ(PixelTolerance(2, 1.5).maxDifferingFraction(), 1.0);
  EXPECT_EQ(PixelTolerance(2, -0.2).maxDifferingFraction(), 0.0);
  PixelTolerance nan(0, std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(nan.maxDifferingFraction(), 0.0);
  EXPECT_EQ(nan, PixelTolerance::exact);
  PixelRaster base = raster(10, 10);
  EXPECT_FALSE(PixelDiff::compare(base, withPixelOff(base, 0, 0, 0, 50), nan).matches());
}

TEST(PixelDiff, HeatMapAlphaGrowsWithTheDelta) {
  struct Case {
    int delta;
    std::uint8_t alpha;
  };
  const Case cases[] = {{1, 65}, {100, 164}, {190, 254}, {191, 255}, {155, 219}};
  PixelRaster base = raster(3, 2, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.delta);
    PixelRaster map = PixelDiff::heatMap(base, withPixelOff(base, 2, 1, 1, c.delta), PixelTolerance::exact);
    std::vector<std::uint8_t> expected = filled(3, 2, 0);
    expected[20] = 255;
    expected[23] = c.alpha;
    EXPECT_EQ(map.samples(), expected);
  }
  PixelRaster full = raster(1, 1, 0);
  EXPECT_EQ(PixelDiff::heatMap(full, raster(1, 1, 255), PixelTolerance::exact).samples(),
            (std::vector<std::uint8_t>{255, 0, 0, 255}));
  // Within the tolerance nothing is drawn, whatever the fraction.
  EXPECT_EQ(PixelDiff::heatMap(base, withPixelOff(base, 0, 0, 0, 2), PixelTolerance(2, 1)), raster(3, 2, 0));
}

TEST(PixelDiff, DifferentSizesCannotBeCompared) {
  PixelRaster a = raster(4, 3);
  PixelRaster b = raster(3, 4);
  const std::string expected =
      "cannot compare pixels: baseline is 4x3 but candidate is 3x4. A size change is a layout change \u2014 verify it "
      "with the semantic channel, which can name the node that resized, then re-record the baseline.";
  for (auto error : {caught([&] { PixelDiff::compare(a, b, PixelTolerance::standard); }),
                     caught([&] { PixelDiff::heatMap(a, b, PixelTolerance::standard); })}) {
    EXPECT_EQ(error, PixelDiffError::dimensionMismatch(4, 3, 3, 4));
    EXPECT_EQ(error.description(), expected);
  }
}

TEST(PixelRaster, ConstructorRejectsBuffersThatDoNotMatchTheSize) {
  PixelDiffError empty = caught([] { PixelRaster(0, 5, {}); });
  EXPECT_EQ(empty, PixelDiffError::malformedRaster(0, 5, 0, 0));
  EXPECT_EQ(empty.description(),
            "cannot compare pixels: a 0x5 raster needs 0 bytes but carries 0. The decode step produced a buffer "
            "that does not match its own dimensions.");
  EXPECT_EQ(caught([] { PixelRaster(2, 2, std::vector<std::uint8_t>(15)); }),
            PixelDiffError::malformedRaster(2, 2, 16, 15));
  // A byte count beyond 64 bits is refused, never wrapped around to a small one.
  constexpr std::int64_t kHuge = std::int64_t{1} << 40;
  EXPECT_EQ(caught([] { PixelRaster(kHuge, kHuge, {}); }),
            PixelDiffError::malformedRaster(kHuge, kHuge, std::numeric_limits<std::int64_t>::max(), 0));
}

TEST(PixelDiffError, MessagesOfTheCasesRaisedElsewhere) {
  EXPECT_EQ(PixelDiffError::backendMismatch("cairo", "gpu").description(),
            "cannot compare pixels: baseline was captured with the 'cairo' backend and the candidate with 'gpu'. "
            "The two do not produce identical bytes for the same view, so the difference would be the backend "
            "rather than the UI. Re-capture the candidate with 'cairo', or re-record the baseline.");
  EXPECT_EQ(PixelDiffError::unknownRegionNode("save", "Checkout").description(),
            "cannot compare pixels: 'Checkout' has no probed node 'save' to scope the comparison to. Check the id "
            "against `.quorbelProbe(_:)`, or compare the whole frame instead of a region.");
  EXPECT_FALSE(PixelDiffError::backendMismatch("a", "b") == PixelDiffError::backendMismatch("b", "a"));
}

TEST(PixelRaster, CropRoundsEdgesOutward) {
  // Pixel (x, y) carries x in red and y in green.
  std::vector<std::uint8_t> bytes;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 70; ++x) bytes.insert(bytes.end(), {std::uint8_t(x), std::uint8_t(y), 7, 255});
  PixelRaster source(70, 40, bytes);

  PixelRaster crop = source.cropped(Rect{10.2, 5.5, 20, 10}, 2);
  EXPECT_EQ(crop.width(), 41);
  EXPECT_EQ(crop.height(), 20);
  EXPECT_EQ(crop.samples()[0], 20);
  EXPECT_EQ(crop.samples()[1], 11);
  EXPECT_EQ(crop.samples()[crop.samples().size() - 4], 60);
  EXPECT_EQ(crop.samples()[crop.samples().size() - 3], 30);

  EXPECT_EQ(source.cropped(Rect{0, 0, 70, 40}, 1), source);
  EXPECT_EQ(source.cropped(Rect{69, 39, 1, 1}, 1).samples(), (std::vector<std::uint8_t>{69, 39, 7, 255}));
}

TEST(PixelRaster, CropOutsideTheRasterOrWithABadScaleIsRefused) {
  PixelRaster source = raster(70, 40);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    Rect region;
    double scale;
  };
  const Case cases[] = {
      {"scale 0", {0, 0, 10, 10}, 0},
      {"negative scale", {0, 0, 10, 10}, -1},
      {"NaN scale", {0, 0, 10, 10}, nan},
      {"infinite scale", {0, 0, 10, 10}, inf},
      {"zero width", {0, 0, 0, 10}, 1},
      {"NaN origin", {nan, 0, 10, 10}, 1},
      {"right edge a fraction past", {60, 0, 10.25, 10}, 1},
      {"bottom edge past", {0, 35, 10, 6}, 1},
      {"left of the raster", {-0.5, 0, 10, 10}, 1},
      {"astronomic scale", {1, 1, 1, 1}, 1e300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Compared by text: a NaN in the payload makes no two errors equal.
    PixelDiffError error = caught([&] { source.cropped(c.region, c.scale); });
    EXPECT_EQ(error.errorCase(), PixelDiffError::Case::regionOutOfBounds);
    EXPECT_EQ(error.description(), PixelDiffError::regionOutOfBounds(c.region, 70, 40).description());
  }
}

TEST(PixelDiffError, RegionMessageTruncatesPointValues) {
  EXPECT_EQ(PixelDiffError::regionOutOfBounds(Rect{10.7, -0.5, 20.9, 4}, 70, 40).description(),
            "cannot compare pixels: the requested region (10, 0) 20x4 is not wholly inside the 70x40 capture. The "
            "node has moved or resized past the viewport \u2014 the semantic channel can name what moved, and "
            "`offscreen` or `clipped-content` will already be reporting it.");
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::string text = PixelDiffError::regionOutOfBounds(Rect{nan, 1e30, 2, 3}, 1, 1).description();
  EXPECT_NE(text.find("region (nan, 1000000000000000019884624838656) 2x3"), std::string::npos) << text;
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui
