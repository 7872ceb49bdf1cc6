#include <gtest/gtest.h>

#include <vector>

#include "kernel/pixels/color_sampler.hpp"
#include "kernel/pixels/sampled_color.hpp"
#include "kernel/tests/pixels/hex_of.hpp"
#include "testing/tree_builder.hpp"

namespace quorbelui {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::box;

struct Rgba {
  std::uint8_t r, g, b, a;
};

// A raster of one colour with some pixels painted over.
class Canvas {
 public:
  Canvas(std::int64_t width, std::int64_t height, Rgba fill) : width_(width), height_(height) {
    for (std::int64_t i = 0; i < width * height; ++i) bytes_.insert(bytes_.end(), {fill.r, fill.g, fill.b, fill.a});
  }
  Canvas& paint(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h, Rgba c) {
    for (std::int64_t row = y; row < y + h; ++row)
      for (std::int64_t col = x; col < x + w; ++col) {
        auto i = static_cast<std::size_t>((row * width_ + col) * 4);
        bytes_[i] = c.r, bytes_[i + 1] = c.g, bytes_[i + 2] = c.b, bytes_[i + 3] = c.a;
      }
    return *this;
  }
  PixelRaster raster() const { return PixelRaster(width_, height_, bytes_); }

 private:
  std::int64_t width_, height_;
  std::vector<std::uint8_t> bytes_;
};

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kBlack{0, 0, 0, 255};
const SampledColor whiteColor{255, 255, 255};

std::optional<ColorSampler::Sample> sampleAll(const PixelRaster& r, std::optional<SampledColor> backdrop = {}) {
  return ColorSampler::sample(r, 0, 0, r.width(), r.height(), backdrop);
}

using testing::hexOf;

TEST(ColorSampler, DominantColourIsTheBackgroundAndTheFirstFarColourTheForeground) {
  auto plain = sampleAll(Canvas(10, 10, {20, 40, 60, 255}).raster());
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->background.hex(), "#14283C");
  EXPECT_FALSE(plain->foreground);
  EXPECT_FALSE(plain->contrast);

  // Black text on white, with a near-white anti-aliasing fringe that is not far enough.
  auto text =
      sampleAll(Canvas(10, 10, kWhite).paint(0, 0, 3, 3, kBlack).paint(5, 5, 4, 4, {230, 230, 230, 255}).raster());
  ASSERT_TRUE(text);
  EXPECT_EQ(text->background.hex(), "#FFFFFF");
  EXPECT_EQ(hexOf(text->foreground), "#000000");
  EXPECT_DOUBLE_EQ(*text->contrast, 21);

  // Equal counts: the smaller key is the background.
  auto tie = sampleAll(Canvas(2, 2, kWhite).paint(0, 0, 1, 2, kBlack).raster());
  EXPECT_EQ(tie->background.hex(), "#000000");
  EXPECT_EQ(hexOf(tie->foreground), "#FFFFFF");
}

TEST(ColorSampler, ForegroundNeedsADistanceOfForty) {
  auto near = sampleAll(Canvas(4, 4, {100, 100, 100, 255}).paint(0, 0, 2, 1, {139, 139, 139, 255}).raster());
  EXPECT_FALSE(near->foreground);
  auto far = sampleAll(Canvas(4, 4, {100, 100, 100, 255}).paint(0, 0, 2, 1, {100, 140, 100, 255}).raster());
  EXPECT_EQ(hexOf(far->foreground), "#648C64");
}

TEST(ColorSampler, ForegroundIsTheFarthestColourOfAMeaningfulShare) {
  // White text on #3366CC drawn at scale 1: the anti-aliased blend #698ED9
  // outnumbers the few pure white pixels, yet the text is white.
  constexpr Rgba kPanel{0x33, 0x66, 0xCC, 255};
  constexpr Rgba kBlend{0x69, 0x8E, 0xD9, 255};
  auto text = sampleAll(Canvas(100, 20, kPanel).paint(0, 0, 40, 2, kBlend).paint(0, 2, 6, 1, kWhite).raster());
  ASSERT_TRUE(text);
  EXPECT_EQ(text->background.hex(), "#3366CC");
  EXPECT_EQ(hexOf(text->foreground), "#FFFFFF");
  EXPECT_NEAR(*text->contrast, 5.37, 0.005);

  // Stray pixels are no text: a lone black pixel, and a pair that covers less
  // than one per mille of the box, leave the blend as the foreground.
  auto stray = sampleAll(Canvas(100, 20, kPanel).paint(0, 0, 40, 2, kBlend).paint(0, 2, 1, 1, kBlack).raster());
  EXPECT_EQ(hexOf(stray->foreground), "#698ED9");
  auto sparse = sampleAll(Canvas(100, 30, kPanel).paint(0, 0, 40, 2, kBlend).paint(0, 2, 2, 1, kBlack).raster());
  EXPECT_EQ(hexOf(sparse->foreground), "#698ED9");
  auto enough = sampleAll(Canvas(100, 20, kPanel).paint(0, 0, 40, 2, kBlend).paint(0, 2, 2, 1, kBlack).raster());
  EXPECT_EQ(hexOf(enough->foreground), "#000000");
}

TEST(ColorSampler, TransparencyWithAndWithoutBackdrop) {
  // Without a backdrop alpha 127 is skipped and 128 counts.
  auto skipped = sampleAll(Canvas(3, 1, {0, 0, 0, 127}).paint(2, 0, 1, 1, {9, 9, 9, 128}).raster());
  EXPECT_EQ(skipped->background.hex(), "#090909");
  EXPECT_FALSE(sampleAll(Canvas(3, 3, {50, 50, 50, 0}).raster()));

  // Over a backdrop, premultiplied pixels are composited and all count.
  struct Case {
    Rgba pixel;
    SampledColor backdrop;
    const char* hex;
  };
  const Case cases[] = {
      {{0, 0, 0, 0}, whiteColor, "#FFFFFF"},        {{0, 0, 0, 128}, whiteColor, "#7F7F7F"},
      {{0, 0, 0, 127}, whiteColor, "#808080"},      {{200, 0, 0, 100}, whiteColor, "#FF9B9B"},
      {{10, 20, 30, 255}, whiteColor, "#0A141E"},   {{0, 0, 0, 0}, {0, 64, 200}, "#0040C8"},
      {{40, 40, 40, 128}, {0, 64, 200}, "#28478B"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(sampleAll(Canvas(1, 1, c.pixel).raster(), c.backdrop)->background.hex(), c.hex) << c.hex;
}

TEST(ColorSampler, RectangleIsClampedAndLargeOnesAreStrided) {
  PixelRaster r = Canvas(10, 10, kWhite).paint(8, 8, 2, 2, kBlack).raster();
  EXPECT_EQ(ColorSampler::sample(r, 8, 8, 50, 50, std::nullopt)->background.hex(), "#000000");
  EXPECT_FALSE(ColorSampler::sample(r, 10, 0, 20, 10, std::nullopt));
  EXPECT_FALSE(ColorSampler::sample(r, -5, -5, 0, 3, std::nullopt));

  // 1000 x 1000 is read at every second column of every second row: the odd
  // rows and columns, painted black, are never visited.
  Canvas grid(1000, 1000, kWhite);
  for (int i = 1; i < 1000; i += 2) grid.paint(i, 0, 1, 1000, kBlack).paint(0, i, 1000, 1, kBlack);
  auto strided = sampleAll(grid.raster());
  EXPECT_EQ(strided->background.hex(), "#FFFFFF");
  EXPECT_FALSE(strided->foreground);
  // 500 x 500 is read whole, and black then dominates.
  EXPECT_EQ(ColorSampler::sample(grid.raster(), 0, 0, 500, 500, std::nullopt)->background.hex(), "#000000");
}

std::string stringAt(const SemanticNode& n, std::string_view key) {
  const AttributeValue* value = n.attribute(key);
  return value ? value->description() : "absent";
}

TEST(ColorSampler, AnnotateScalesOffsetsAndWritesTheAttributes) {
  // 20 x 20 pixels at scale 2: grey text in the top-left 10 x 10 points,
  // black from point (5, 5) to (10, 10).
  PixelRaster r =
      Canvas(20, 20, kWhite).paint(0, 0, 10, 10, {0x76, 0x76, 0x76, 255}).paint(10, 10, 10, 10, kBlack).raster();
  SemanticNode tree =
      box("", {-1, -1, 6, 4},
          {box("", {0, 0, 0, 10}, {box("", {0.5, -1, 3, 3})}), box("", {3.5, 3.5, 20, 20}), box("", {40, 40, 5, 5})});
  SemanticNode out = ColorSampler::annotate(tree, r, 2, 1, 1, std::nullopt);

  // Root at points (0, 0)-(6, 4) after the offset: grey pixels 0..9 x 0..7 beside white ones.
  EXPECT_EQ(stringAt(out, ColorSampler::backgroundKey), "#767676");
  EXPECT_EQ(stringAt(out, ColorSampler::foregroundKey), "#FFFFFF");
  EXPECT_EQ(stringAt(out, ColorSampler::contrastKey), "4.54");
  // Zero width: not sampled; its child is.
  EXPECT_TRUE(out.children[0].attributes.empty());
  EXPECT_EQ(stringAt(out.children[0].children[0], ColorSampler::backgroundKey), "#767676");
  EXPECT_EQ(stringAt(out.children[0].children[0], ColorSampler::foregroundKey), "absent");
  // Past the edge: clamped to pixels 9..19, mostly black.
  EXPECT_EQ(stringAt(out.children[1], ColorSampler::backgroundKey), "#000000");
  EXPECT_EQ(stringAt(out.children[1], ColorSampler::contrastKey), "21");
  // Wholly outside: unchanged.
  EXPECT_EQ(out.children[2], tree.children[2]);
  // Nothing but attributes changes.
  out.attributes.clear();
  out.children[0].children[0].attributes.clear();
  out.children[1].attributes.clear();
  EXPECT_EQ(out, tree);
}

TEST(ColorSampler, AnnotateNeverLeavesAStaleContrast) {
  PixelRaster plainWhite = Canvas(10, 10, kWhite).raster();
  auto carrying = [](const char* background, const char* foreground) {
    SemanticNode n = box("", {0, 0, 10, 10});
    n.attributes.insert_or_assign("color.background", AttributeValue(background));
    n.attributes.insert_or_assign("color.foreground", AttributeValue(foreground));
    n.attributes.insert_or_assign("color.contrast", AttributeValue(3.0));
    return n;
  };
  struct Case {
    const char* name;
    SemanticNode before;
    const char *background, *foreground, *contrast;
  };
  const Case cases[] = {
      {"new background: kept foreground measured again", carrying("#777777", "#000000"), "#FFFFFF", "#000000", "21"},
      {"new background, kept text is no colour: both dropped", carrying("#777777", "black"), "#FFFFFF", "absent",
       "absent"},
      {"same background: foreground and contrast stay", carrying("#FFFFFF", "#000000"), "#FFFFFF", "#000000", "3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SemanticNode out = ColorSampler::annotate(c.before, plainWhite, 1, 0, 0, std::nullopt);
    EXPECT_EQ(stringAt(out, ColorSampler::backgroundKey), c.background);
    EXPECT_EQ(stringAt(out, ColorSampler::foregroundKey), c.foreground);
    EXPECT_EQ(stringAt(out, ColorSampler::contrastKey), c.contrast);
  }
}

TEST(ColorSampler, AnnotateLeavesNodesWithUnusableBoundsAlone) {
  PixelRaster r = Canvas(4, 4, kWhite).raster();
  SemanticNode tree = box("", {0, 0, 2, 2});
  const double inf = std::numeric_limits<double>::infinity();
  for (double scale : {inf, std::numeric_limits<double>::quiet_NaN(), 1e300})
    EXPECT_EQ(ColorSampler::annotate(tree, r, scale, 0, 0, std::nullopt), tree) << scale;
  EXPECT_EQ(ColorSampler::annotate(tree, r, 1, -inf, 0, std::nullopt), tree);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui
