#include "platform/ui/color.hpp"

#include <gtest/gtest.h>

namespace ui = quorbelui::platform::ui;

TEST(Color, ColoursFollowSchemeAndAccent) {
  EXPECT_NE(ui::Color::primary().resolve(ui::ColorScheme::light), ui::Color::primary().resolve(ui::ColorScheme::dark));
  EXPECT_EQ(ui::Color::accentColor().resolve(ui::ColorScheme::light, ui::Color::orange()),
            ui::Color::orange().resolve(ui::ColorScheme::light));
  EXPECT_EQ(ui::Color::accentColor().resolve(ui::ColorScheme::light),
            ui::Color::blue().resolve(ui::ColorScheme::light));
  EXPECT_DOUBLE_EQ(ui::Color::gray().opacity(0.2).resolve(ui::ColorScheme::light).alpha, 0.2);
  EXPECT_EQ(ui::Color::clear().resolve(ui::ColorScheme::dark).alpha, 0);
  auto mid = ui::interpolate({0, 0, 0, 0}, {1, 1, 1, 1}, 0.5);
  EXPECT_EQ(mid, (ui::ResolvedColor{0.5, 0.5, 0.5, 0.5}));
}
