#include <gtest/gtest.h>

#include "platform/widgets/widgets.hpp"

namespace quorbelui::platform::widgets {
namespace {
namespace QUORBELUI_TEST_UNIT {

class Filled : public NSView {
 public:
  Filled(Rect frame, ui::ResolvedColor color) : NSView(frame), color_(color) {}
  void draw(const ui::DrawContext& context, Rect dirty) const override { fillRect(context, dirty, color_); }

 private:
  ui::ResolvedColor color_;
};

std::array<int, 4> at(const NSBitmapImageRep& bitmap, int x, int y) {
  const std::uint8_t* p = bitmap.pixel(x, y);
  return {p[0], p[1], p[2], p[3]};
}

TEST(NSViewDrawing, CacheDisplayRoundsUpToWholePixels) {
  auto view = make<NSView>(Rect{0, 0, 100.4, 50});
  NSBitmapImageRep bitmap = view->cacheDisplay(view->bounds());
  EXPECT_EQ(bitmap.width, 101);
  EXPECT_EQ(bitmap.height, 50);
  EXPECT_EQ(bitmap.samples.size(), 20200u);
  EXPECT_EQ(at(bitmap, 50, 25), (std::array{0, 0, 0, 0}));
  EXPECT_EQ(view->cacheDisplay(view->bounds(), 2).width, 201);
  EXPECT_TRUE(make<NSView>(Rect{0, 0, 0, 10})->cacheDisplay({0, 0, 0, 10}).samples.empty());
}

TEST(NSViewDrawing, SubviewsLandWhereTheirFramesSayInEitherFlip) {
  for (bool flipped : {false, true}) {
    std::shared_ptr<NSView> root = flipped ? std::shared_ptr<NSView>(make<NSStackView>(Rect{0, 0, 40, 40}))
                                           : make<NSView>(Rect{0, 0, 40, 40});
    root->addSubview(make<Filled>(Rect{0, 0, 10, 10}, ui::ResolvedColor{1, 0, 0, 1}));
    NSBitmapImageRep bitmap = root->cacheDisplay(root->bounds());
    // Unflipped: y 0 is the bottom row; flipped: the top row.
    int row = flipped ? 5 : 35;
    EXPECT_EQ(at(bitmap, 5, row), (std::array{255, 0, 0, 255})) << flipped;
    EXPECT_EQ(at(bitmap, 5, 40 - 1 - row), (std::array{0, 0, 0, 0})) << flipped;
  }
}

TEST(NSViewDrawing, PremultipliedHiddenAndTranslucentViews) {
  auto root = make<NSView>(Rect{0, 0, 30, 10});
  auto half = make<Filled>(Rect{0, 0, 10, 10}, ui::ResolvedColor{1, 1, 1, 1});
  half->setAlphaValue(0.5);
  auto hidden = make<Filled>(Rect{10, 0, 10, 10}, ui::ResolvedColor{1, 0, 0, 1});
  hidden->setHidden(true);
  auto translucent = make<Filled>(Rect{20, 0, 10, 10}, ui::ResolvedColor{0, 0, 1, 0.5});
  root->addSubview(half);
  root->addSubview(hidden);
  root->addSubview(translucent);
  NSBitmapImageRep bitmap = root->cacheDisplay(root->bounds());
  EXPECT_EQ(at(bitmap, 5, 5), (std::array{128, 128, 128, 128}));
  EXPECT_EQ(at(bitmap, 15, 5), (std::array{0, 0, 0, 0}));
  EXPECT_EQ(at(bitmap, 25, 5), (std::array{0, 0, 128, 128}));
}

TEST(NSViewDrawing, LabelsFollowTheAppearance) {
  auto label = NSTextField::label("MMMM");
  label->setFrame({0, 0, 60, 20});
  auto darkest = [](const NSBitmapImageRep& b) {
    int low = 255 * 3;
    for (int y = 0; y < b.height; ++y)
      for (int x = 0; x < b.width; ++x)
        if (b.pixel(x, y)[3] == 255) low = std::min(low, b.pixel(x, y)[0] + b.pixel(x, y)[1] + b.pixel(x, y)[2]);
    return low;
  };
  EXPECT_LT(darkest(label->cacheDisplay(label->bounds())), 100);
  label->appearance = NSAppearance::named(NSAppearanceNameDarkAqua);
  EXPECT_GT(darkest(label->cacheDisplay(label->bounds())), 600);
}

TEST(NSViewDrawing, TextIsDrawnWhereItsViewIs) {
  // A label away from the root's corner, at two scales: its glyphs land inside
  // its frame and nowhere else.
  for (double scale : {1.0, 2.0}) {
    auto root = make<NSView>(Rect{0, 0, 120, 60});
    auto label = NSTextField::label("MMMM");
    label->setFrame({40, 10, 60, 20});
    root->addSubview(label);
    NSBitmapImageRep bitmap = root->cacheDisplay(root->bounds(), scale);
    // Unflipped: the label's frame covers rows 30 to 50 (points) from the top.
    const Rect inBitmap{40 * scale, 30 * scale, 60 * scale, 20 * scale};
    int inside = 0, outside = 0;
    for (int y = 0; y < bitmap.height; ++y)
      for (int x = 0; x < bitmap.width; ++x) {
        if (bitmap.pixel(x, y)[3] < 128) continue;
        bool within = x >= inBitmap.x && x < inBitmap.maxX() && y >= inBitmap.y && y < inBitmap.maxY();
        ++(within ? inside : outside);
      }
    EXPECT_GT(inside, 20) << scale;
    EXPECT_EQ(outside, 0) << scale;
  }
}

TEST(NSViewDrawing, HostingViewDrawsTheToolkitView) {
  auto hosting = make<NSHostingView>(ui::Rectangle().fill(ui::Color::red()).frame(20, 10), Rect{0, 0, 20, 10});
  hosting->layoutSubtreeIfNeeded();
  NSBitmapImageRep bitmap = hosting->cacheDisplay(hosting->bounds());
  EXPECT_EQ(at(bitmap, 10, 5)[3], 255);
  EXPECT_GT(at(bitmap, 10, 5)[0], 200);
  EXPECT_EQ(hosting->fittingSize(), (Size{20, 10}));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::platform::widgets
