#include <gtest/gtest.h>

#include "platform/ui/hosting_view.hpp"
#include "probe/scenario/variant.hpp"

namespace quorbelui::probe {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace ui = platform::ui;

Variant withViewport(std::optional<Size> viewport) {
  Variant variant = Variant::baseline();
  variant.viewport = viewport;
  return variant;
}

TEST(Variant, NamesFollowTheFixedFormat) {
  const struct {
    Variant variant;
    const char* name;
  } cases[] = {
      {Variant::baseline(), "en_US/light/m/ltr"},
      {Variant{"ar", ui::ColorScheme::dark, ui::DynamicTypeSize::accessibility3, ui::LayoutDirection::rightToLeft,
               Size{390, 844}},
       "ar/dark/ax3/rtl/390x844"},
      {withViewport(Size{390.5, 844}), "en_US/light/m/ltr/390.5x844"},
      {withViewport(Size{1234567.5, 10}), "en_US/light/m/ltr/1.23457e+06x10"},
      {withViewport(Size{-20, -0.0}), "en_US/light/m/ltr/-20x0"},
      {withViewport(Size{1e15, 1e15 - 1}), "en_US/light/m/ltr/1e+15x999999999999999"},
      {Variant{"", ui::ColorScheme::light, ui::DynamicTypeSize::xxxLarge, ui::LayoutDirection::leftToRight,
               std::nullopt},
       "/light/xxxl/ltr"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.variant.name(), c.name);
  EXPECT_NE(withViewport(std::nullopt), withViewport(Size{390, 844}));
}

std::vector<std::string> names(const std::vector<Variant>& variants) {
  std::vector<std::string> result;
  for (const auto& variant : variants) result.push_back(variant.name());
  return result;
}

TEST(Variant, MatrixIsTheProductWithTheInnermostAxisFastest) {
  EXPECT_EQ(Variant::matrix({}, {}, {}, {}, {}), std::vector<Variant>{Variant::baseline()});
  EXPECT_EQ(
      names(Variant::matrix({"en_US", "de_DE"}, {ui::ColorScheme::light, ui::ColorScheme::dark}, {}, {}, {})),
      (std::vector<std::string>{"en_US/light/m/ltr", "en_US/dark/m/ltr", "de_DE/light/m/ltr", "de_DE/dark/m/ltr"}));
  EXPECT_EQ(names(Variant::matrix({}, {}, {ui::DynamicTypeSize::small}, {ui::LayoutDirection::rightToLeft},
                                  {std::nullopt, Size{390, 844}})),
            (std::vector<std::string>{"en_US/light/s/rtl", "en_US/light/s/rtl/390x844"}));
  const auto twice = Variant::matrix({"en_US", "en_US"}, {}, {}, {}, {});
  ASSERT_EQ(twice.size(), 2u);
  EXPECT_EQ(twice[0], twice[1]);
}

TEST(Variant, TheModifierWritesLocaleSchemeTypeSizeAndDirectionOnly) {
  const Variant variant{"ar", ui::ColorScheme::dark, ui::DynamicTypeSize::accessibility3,
                        ui::LayoutDirection::rightToLeft, Size{390, 844}};
  std::optional<ui::EnvironmentValues> seen;
  ui::HostingView host(ui::DynamicView([&seen](ui::ViewContext& context) {
                         seen = context.environment();
                         return ui::EmptyView();
                       }).modifier(quorbelVariant(variant)));
  host.setFrame({0, 0, 10, 10});
  host.layoutSubtreeIfNeeded();
  ASSERT_TRUE(seen);
  EXPECT_EQ((*seen)[ui::Env::locale].identifier, "ar");
  EXPECT_EQ((*seen)[ui::Env::colorScheme], ui::ColorScheme::dark);
  EXPECT_EQ((*seen)[ui::Env::dynamicTypeSize], ui::DynamicTypeSize::accessibility3);
  EXPECT_EQ((*seen)[ui::Env::layoutDirection], ui::LayoutDirection::rightToLeft);
  EXPECT_EQ((*seen)[ui::Env::timeZone], ui::TimeZone{});
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::probe
