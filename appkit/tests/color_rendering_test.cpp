#include <gtest/gtest.h>

#include <cstdlib>

#include "appkit/render/appkit_renderer.hpp"
#include "kernel/pixels/color_sampler.hpp"

namespace quorbelui::appkit {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace w = platform::widgets;
using w::make;

// Sets or clears QUORBELUI_APPEARANCE for one test.
class AppearanceVariable {
 public:
  explicit AppearanceVariable(const char* value) {
    if (const char* saved = std::getenv("QUORBELUI_APPEARANCE")) saved_ = saved;
    if (value)
      ::setenv("QUORBELUI_APPEARANCE", value, 1);
    else
      ::unsetenv("QUORBELUI_APPEARANCE");
  }
  ~AppearanceVariable() {
    if (saved_)
      ::setenv("QUORBELUI_APPEARANCE", saved_->c_str(), 1);
    else
      ::unsetenv("QUORBELUI_APPEARANCE");
  }

 private:
  std::optional<std::string> saved_;
};

class Patch : public w::NSView {
 public:
  Patch(platform::ui::Rect frame, platform::ui::ResolvedColor color) : NSView(frame), color_(color) {}
  void draw(const platform::ui::DrawContext& context, platform::ui::Rect dirty) const override {
    w::fillRect(context, dirty, color_);
  }

 private:
  platform::ui::ResolvedColor color_;
};

TEST(ColorRendering, AppearanceFromTheEnvironment) {
  struct Case {
    std::optional<std::string> value;
    bool dark;
  };
  const Case cases[] = {{std::nullopt, false}, {"light", false},  {"Darker", false},
                        {"dark", true},        {" DARK ", true}, {"Dark\n", true}};
  for (const Case& c : cases) {
    std::map<std::string, std::string> environment;
    if (c.value) environment["QUORBELUI_APPEARANCE"] = *c.value;
    ColorEnvironment chosen = AppKitRenderer::resolvedColorEnvironment(environment);
    EXPECT_EQ(chosen.appearance->isDark(), c.dark) << c.value.value_or("(absent)");
    EXPECT_EQ(chosen.backdrop, (c.dark ? SampledColor{30, 30, 30} : SampledColor{255, 255, 255}));
  }
}

TEST(ColorRendering, RasterSizes) {
  struct Case {
    platform::ui::Rect frame;
    std::optional<std::pair<int, int>> pixels;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {{0, 0, 100.4, 50}, std::pair{101, 50}},
      {{0, 0, 0, 50}, std::nullopt},
      {{0, 0, 8192, 10}, std::pair{8192, 10}},
      {{0, 0, 8192.5, 10}, std::nullopt},
      {{0, 0, inf, 10}, std::nullopt},
  };
  for (const Case& c : cases) {
    auto view = make<w::NSView>(c.frame);
    std::optional<PixelRaster> raster = AppKitRenderer::raster(*view);
    ASSERT_EQ(raster.has_value(), c.pixels.has_value()) << c.frame.width;
    if (!raster) continue;
    EXPECT_EQ(raster->width(), c.pixels->first);
    EXPECT_EQ(raster->height(), c.pixels->second);
    EXPECT_EQ(raster->samples().size(), std::size_t(c.pixels->first) * std::size_t(c.pixels->second) * 4);
  }
}

TEST(ColorRendering, SamplesAtOnePixelAPointAndRestoresTheView) {
  AppearanceVariable dark("dark");
  auto root = make<w::NSView>(platform::ui::Rect{5, 5, 100, 100});
  // A red patch at x 10, y 20 from the top: y 60 from the bottom.
  root->addSubview(make<Patch>(platform::ui::Rect{10, 60, 20, 20}, platform::ui::ResolvedColor{1, 0, 0, 1}));
  SemanticNode tree = AppKitRenderer::coloredTree(*root, ViewportSize{100, 100});
  EXPECT_EQ(tree.attribute("color.background")->stringValue(), "#1E1E1E");
  const SemanticNode& patch = tree.children.at(0);
  EXPECT_EQ(patch.frame, (Rect{10, 20, 20, 20}));
  EXPECT_EQ(patch.attribute("color.background")->stringValue(), "#FF0000");
  EXPECT_EQ(root->frame(), (platform::ui::Rect{5, 5, 100, 100}));
  EXPECT_EQ(root->appearance, std::nullopt);
}

TEST(ColorRendering, ALabelAwayFromTheOriginHasItsTextColourSampled) {
  AppearanceVariable light(nullptr);
  auto root = make<w::NSView>(platform::ui::Rect{0, 0, 320, 120});
  auto label = w::NSTextField::label("Three tasks are due this week.");
  label->setFrame({16, 48, 220, 18});
  root->addSubview(label);
  SemanticNode tree = AppKitRenderer::coloredTree(*root, ViewportSize{320, 120});
  const SemanticNode& text = tree.children.at(0);
  EXPECT_EQ(text.attribute("color.background")->stringValue(), "#FFFFFF");
  ASSERT_NE(text.attribute("color.foreground"), nullptr);
  EXPECT_GT(*text.attribute("color.contrast")->numberValue(), 4.5);
}

TEST(ColorRendering, LightBackdropAndNoRasterForAnEmptyRoot) {
  AppearanceVariable light(nullptr);
  auto sized = make<w::NSView>(platform::ui::Rect{0, 0, 40, 40});
  sized->appearance = w::NSAppearance::named(w::NSAppearanceNameDarkAqua);
  EXPECT_EQ(AppKitRenderer::coloredTree(*sized).attribute("color.background")->stringValue(), "#FFFFFF");
  EXPECT_TRUE(sized->appearance->isDark());

  auto empty = make<w::NSView>();
  empty->addSubview(make<w::NSView>(platform::ui::Rect{0, 0, 20, 20}));
  SemanticNode tree = AppKitRenderer::coloredTree(*empty);
  EXPECT_TRUE(tree.isSizedByFitting());
  EXPECT_EQ(tree.attribute("color.background"), nullptr);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::appkit
