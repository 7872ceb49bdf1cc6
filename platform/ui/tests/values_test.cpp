#include <gtest/gtest.h>

#include "platform/ui/color.hpp"
#include "platform/ui/font.hpp"
#include "platform/ui/geometry.hpp"

namespace ui = quorbelui::platform::ui;

TEST(Values, ProposalsAndInsets) {
  EXPECT_TRUE(ui::ProposedSize::unspecified().isUnspecified());
  EXPECT_FALSE(ui::ProposedSize(std::nullopt, 5.0).isUnspecified());
  EXPECT_EQ(ui::ProposedSize(30.0, std::nullopt).replacingUnspecifiedDimensions(), (ui::Size{30, 10}));
  EXPECT_EQ(ui::EdgeInsets::on(ui::Edge::top, 8), (ui::EdgeInsets{8, 0, 0, 0}));
  EXPECT_EQ(ui::EdgeInsets::on(ui::EdgeSet::horizontal(), 4), (ui::EdgeInsets{0, 4, 0, 4}));
  EXPECT_EQ(ui::defaultGuideValue(ui::HorizontalAlignment::trailing, 40), 40);
  EXPECT_EQ(ui::defaultGuideValue(ui::VerticalAlignment::center, 40), 20);
}

TEST(Values, ColoursFollowSchemeAndAccent) {
  EXPECT_NE(ui::Color::primary().resolve(ui::ColorScheme::light), ui::Color::primary().resolve(ui::ColorScheme::dark));
  EXPECT_EQ(ui::Color::accentColor().resolve(ui::ColorScheme::light, ui::Color::orange()),
            ui::Color::orange().resolve(ui::ColorScheme::light));
  EXPECT_EQ(ui::Color::accentColor().resolve(ui::ColorScheme::light), ui::Color::blue().resolve(ui::ColorScheme::light));
  EXPECT_DOUBLE_EQ(ui::Color::gray().opacity(0.2).resolve(ui::ColorScheme::light).alpha, 0.2);
  EXPECT_EQ(ui::Color::clear().resolve(ui::ColorScheme::dark).alpha, 0);
  auto mid = ui::interpolate({0, 0, 0, 0}, {1, 1, 1, 1}, 0.5);
  EXPECT_EQ(mid, (ui::ResolvedColor{0.5, 0.5, 0.5, 0.5}));
}

TEST(Values, FontsScaleWithDynamicTypeExceptFixedSizes) {
  EXPECT_EQ(ui::Font::body().resolve(ui::DynamicTypeSize::medium), (ui::ResolvedFont{13, ui::FontWeight::regular}));
  EXPECT_EQ(ui::Font::headline().resolve(ui::DynamicTypeSize::medium).weight, ui::FontWeight::bold);
  EXPECT_GT(ui::Font::body().resolve(ui::DynamicTypeSize::accessibility1).pointSize, 13);
  EXPECT_LT(ui::Font::caption().resolve(ui::DynamicTypeSize::xSmall).pointSize, 10);
  EXPECT_EQ(ui::Font::system(28, ui::FontWeight::semibold).resolve(ui::DynamicTypeSize::accessibility5).pointSize, 28);
  EXPECT_EQ(ui::Font::body().resolve(ui::DynamicTypeSize::medium, ui::LegibilityWeight::bold).weight, ui::FontWeight::bold);
}
