#include "platform/ui/font.hpp"

#include <gtest/gtest.h>

namespace ui = quorbelui::platform::ui;

TEST(Font, FontsScaleWithDynamicTypeExceptFixedSizes) {
  EXPECT_EQ(ui::Font::body().resolve(ui::DynamicTypeSize::medium), (ui::ResolvedFont{13, ui::FontWeight::regular}));
  EXPECT_EQ(ui::Font::headline().resolve(ui::DynamicTypeSize::medium).weight, ui::FontWeight::bold);
  EXPECT_GT(ui::Font::body().resolve(ui::DynamicTypeSize::accessibility1).pointSize, 13);
  EXPECT_LT(ui::Font::caption().resolve(ui::DynamicTypeSize::xSmall).pointSize, 10);
  EXPECT_EQ(ui::Font::system(28, ui::FontWeight::semibold).resolve(ui::DynamicTypeSize::accessibility5).pointSize, 28);
  EXPECT_EQ(ui::Font::body().resolve(ui::DynamicTypeSize::medium, ui::LegibilityWeight::bold).weight,
            ui::FontWeight::bold);
}
