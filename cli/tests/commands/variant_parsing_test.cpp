#include "cli/commands/variant_parsing.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

using platform::ui::ColorScheme;
using platform::ui::DynamicTypeSize;

std::string refusal(const std::vector<std::string>& schemes, const std::vector<std::string>& sizes) {
  try {
    VariantParsing::matrix({}, schemes, sizes);
  } catch (const VariantParsing::UnknownValue& error) {
    return error.what();
  }
  return "accepted";
}

TEST(VariantParsingTest, ValuesAreReadInAnyLetterCase) {
  EXPECT_EQ(VariantParsing::colorScheme("DARK"), ColorScheme::dark);
  EXPECT_EQ(VariantParsing::colorScheme("Light"), ColorScheme::light);
  EXPECT_EQ(VariantParsing::dynamicTypeSize("XXXLarge"), DynamicTypeSize::xxxLarge);
  EXPECT_EQ(VariantParsing::dynamicTypeSize("accessibility3"), DynamicTypeSize::accessibility3);
}

TEST(VariantParsingTest, TheFirstWrongValueIsShownAsTypedWithWhatIsAccepted) {
  EXPECT_EQ(refusal({"light", "Purple", "blue"}, {}), "unknown color scheme 'Purple' \u2014 accepted: light, dark");
  EXPECT_EQ(refusal({}, {"medium", "huge"}),
            "unknown dynamic type size 'huge' \u2014 accepted: accessibility1, accessibility2, accessibility3, "
            "accessibility4, accessibility5, large, medium, small, xlarge, xsmall, xxlarge, xxxlarge");
  // Colour schemes are checked before sizes.
  EXPECT_THAT(refusal({"teal"}, {"huge"}), ::testing::HasSubstr("'teal'"));
}

TEST(VariantParsingTest, TheMatrixPutsLocalesOutermostAndFillsEmptyAxesFromTheBaseline) {
  std::vector<std::string> names;
  for (const probe::Variant& variant : VariantParsing::matrix({"de_DE", "ar_SA"}, {"light", "dark"}, {}))
    names.push_back(variant.name());
  ASSERT_EQ(names.size(), 4u);
  EXPECT_THAT(names[0], ::testing::StartsWith("de_DE/light"));
  EXPECT_THAT(names[1], ::testing::StartsWith("de_DE/dark"));
  EXPECT_THAT(names[2], ::testing::StartsWith("ar_SA/light"));

  std::vector<probe::Variant> single = VariantParsing::matrix({}, {}, {});
  ASSERT_EQ(single.size(), 1u);
  EXPECT_EQ(single[0], probe::Variant::baseline());
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
