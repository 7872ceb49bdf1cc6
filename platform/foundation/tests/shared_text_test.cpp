#include "platform/foundation/shared_text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorbelui::foundation {
namespace {
namespace QUORBELUI_TEST_UNIT {

constexpr std::string_view kConstant = "give it a non-zero frame";

TEST(SharedText, ConstantAndItsCopiesViewTheLiteralItself) {
  SharedText text = SharedText::constant(kConstant);
  std::vector<SharedText> copies(3, text);
  for (const SharedText& copy : copies) {
    EXPECT_EQ(copy.view().data(), kConstant.data());
    EXPECT_EQ(copy, "give it a non-zero frame");
  }
}

TEST(SharedText, OwnedCopyIsSharedByItsCopiesAndOutlivesItsSource) {
  std::vector<SharedText> copies;
  {
    std::string built = "grow the control to 12 x 12";
    SharedText text = built;
    built.assign(built.size(), 'x');
    copies.assign(3, text);
  }
  for (const SharedText& copy : copies) {
    EXPECT_EQ(copy.view().data(), copies[0].view().data());
    EXPECT_EQ(copy.str(), "grow the control to 12 x 12");
  }
}

TEST(SharedText, ComparesAndOrdersByItsCharactersWhateverItsStorage) {
  const SharedText owned = std::string(kConstant);
  EXPECT_EQ(owned, SharedText::constant(kConstant));
  EXPECT_LT(SharedText::constant("a"), SharedText("b"));
  EXPECT_NE(SharedText("a"), SharedText("ab"));
  EXPECT_TRUE(SharedText().empty());
  EXPECT_EQ(SharedText(""), SharedText());
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::foundation
