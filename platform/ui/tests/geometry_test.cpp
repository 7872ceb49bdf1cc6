#include "platform/ui/geometry.hpp"

#include <gtest/gtest.h>

namespace ui = quorbelui::platform::ui;

TEST(Geometry, ProposalsAndInsets) {
  EXPECT_TRUE(ui::ProposedSize::unspecified().isUnspecified());
  EXPECT_FALSE(ui::ProposedSize(std::nullopt, 5.0).isUnspecified());
  EXPECT_EQ(ui::ProposedSize(30.0, std::nullopt).replacingUnspecifiedDimensions(), (ui::Size{30, 10}));
  EXPECT_EQ(ui::EdgeInsets::on(ui::Edge::top, 8), (ui::EdgeInsets{8, 0, 0, 0}));
  EXPECT_EQ(ui::EdgeInsets::on(ui::EdgeSet::horizontal(), 4), (ui::EdgeInsets{0, 4, 0, 4}));
  EXPECT_EQ(ui::defaultGuideValue(ui::HorizontalAlignment::trailing, 40), 40);
  EXPECT_EQ(ui::defaultGuideValue(ui::VerticalAlignment::center, 40), 20);
}
