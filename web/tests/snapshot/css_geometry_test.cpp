#include "web/snapshot/css_geometry.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "web/tests/snapshot/snapshot_fixture.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::styles;

TEST(ComputedStyles, ListHas54NamesReadByPosition) {
  ASSERT_EQ(DOMSnapshotAssembly::computedStyles.size(), 54u);
  EXPECT_EQ(DOMSnapshotAssembly::computedStyles.front(), "display");
  EXPECT_EQ(DOMSnapshotAssembly::computedStyles.back(), "stroke-opacity");
  EXPECT_EQ(DOMSnapshotAssembly::computedStyles[style::backgroundSize], "background-size");
  EXPECT_EQ(DOMSnapshotAssembly::computedStyles[style::borderTopColor + 3], "border-left-color");
  EXPECT_EQ(DOMSnapshotAssembly::computedStyles[style::borderImageSource], "border-image-source");
  EXPECT_EQ(DOMSnapshotAssembly::computedStyles[style::fill], "fill");
  EXPECT_EQ(DOMSnapshotAssembly::computedStyles[style::strokeOpacity], "stroke-opacity");
  EXPECT_EQ(DOMSnapshotAssembly::computedStyles[style::textOverflow], "text-overflow");
  EXPECT_EQ(DOMSnapshotAssembly::computedStyles[style::color], "color");
  EXPECT_EQ(DOMSnapshotAssembly::computedStyles[style::position], "position");
  EXPECT_EQ(DOMSnapshotAssembly::computedStyles[style::backgroundColor], "background-color");
  EXPECT_EQ(DOMSnapshotAssembly::computedStyles[style::top + 3], "left");
  EXPECT_EQ(DOMSnapshotAssembly::computedStyles[style::marginTop + 3], "margin-left");
  EXPECT_EQ(DOMSnapshotAssembly::computedStyles[style::paddingTop + 7], "border-left-width");
  EXPECT_EQ(documentNodeStyleDefaults[style::backgroundColor], "rgba(0, 0, 0, 0)");
  EXPECT_EQ(documentNodeStyleDefaults[style::color], "rgb(0, 0, 0)");
  EXPECT_EQ(documentNodeStyleDefaults[style::pointerEvents], "auto");
  EXPECT_EQ(documentNodeStyleDefaults[style::textOverflow], "clip");
  EXPECT_EQ(documentNodeStyleDefaults[style::backgroundSize], "auto");
  EXPECT_EQ(documentNodeStyleDefaults[style::borderTopColor], "rgb(0, 0, 0)");
  EXPECT_EQ(documentNodeStyleDefaults[style::borderImageSource], "none");
  EXPECT_EQ(documentNodeStyleDefaults[style::fill], "rgb(0, 0, 0)");
  EXPECT_EQ(documentNodeStyleDefaults[style::stroke], "none");
}

TEST(CssGeometry, RectangleAttributesNeedFourNumbers) {
  Attributes attributes;
  setRectAttribute("web.scrollBounds", Rect{1, 2, 3, 4}, attributes);
  EXPECT_EQ(rectAttribute("web.scrollBounds", attributes), (Rect{1, 2, 3, 4}));
  EXPECT_EQ(attributes.size(), 4u);
  Attributes missing = attributes;
  missing.erase("web.scrollBoundsHeight");
  EXPECT_EQ(rectAttribute("web.scrollBounds", missing), std::nullopt);
  for (AttributeValue wrong : {AttributeValue("4"), AttributeValue(true)}) {
    Attributes changed = attributes;
    changed.insert_or_assign("web.scrollBoundsY", wrong);
    EXPECT_EQ(rectAttribute("web.scrollBounds", changed), std::nullopt);
  }
  attributes.insert_or_assign("web.scrollBoundsX", AttributeValue("old"));
  setRectAttribute("web.scrollBounds", Rect{5, 6, 7, 8}, attributes);
  EXPECT_EQ(rectAttribute("web.scrollBounds", attributes), (Rect{5, 6, 7, 8}));
}

TEST(CssGeometry, ScrollRectanglesMustBeFiniteAndNotNegative) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(validatedScrollRect(-5, -6, 0, 0), (Rect{-5, -6, 0, 0}));
  const std::array<std::array<double, 4>, 4> rejected = {{
      {0, 0, -0.5, 1},
      {0, inf, 1, 1},
      {0, 0, std::nan(""), 1},
      {1.7e308, 0, 1e308, 1},
  }};
  for (const auto& r : rejected) {
    try {
      validatedScrollRect(r[0], r[1], r[2], r[3]);
      ADD_FAILURE() << "accepted " << r[0] << " " << r[2];
    } catch (const WebBrowserError& error) {
      EXPECT_STREQ(error.what(), "invalid CDP response: invalid web scroll geometry");
    }
  }
}

TEST(CssGeometry, FunctionArgumentsSplitAtCommasAndSpaces) {
  EXPECT_EQ(cssFunctionArguments("rect(1px, 2px,3px 4px)", "rect("),
            (std::vector<std::string>{"1px", "2px", "3px", "4px"}));
  EXPECT_EQ(cssFunctionArguments("inset()", "inset("), std::vector<std::string>{});
  EXPECT_EQ(cssFunctionArguments("rect(1px", "rect("), std::nullopt);
  EXPECT_EQ(cssFunctionArguments("auto", "rect("), std::nullopt);
}

TEST(CssGeometry, ClippedAwayByEmptyClipOrFullInset) {
  struct Case {
    const char* position;
    const char* clip;
    const char* clipPath;
    bool clipped;
  };
  const Case cases[] = {
      {"absolute", "rect(0, 0, 0, 0)", "none", true},
      {"static", "rect(0, 0, 0, 0)", "none", false},
      {"fixed", "rect(10px, 20px, 30px, 5px)", "none", false},
      {"fixed", "rect(10px, 20px, 30px, 5px)", "inset(50%)", true},
      {"absolute", "rect(auto, auto, auto, auto)", "none", false},
      {"absolute", "rect(0px, 5px, 10px, 5px)", "none", true},
      {"static", "auto", "inset(50%)", true},
      {"static", "auto", "inset(49% 0%)", false},
      {"static", "auto", "inset(0% 50% 0% 50%)", true},
      {"static", "auto", "inset(10% 20% 90%)", true},
      {"static", "auto", "inset(10px)", false},
      {"static", "auto", "inset(50% abc)", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(isClippedAway(c.position, c.clip, c.clipPath), c.clipped)
        << c.position << " " << c.clip << " " << c.clipPath;
}

TEST(CssGeometry, FixedContainingBlockFromTransformsContainmentAndWillChange) {
  struct Case {
    std::map<std::string, std::string> overrides;
    bool establishes;
  };
  const Case cases[] = {
      {{}, false},
      {{{"transform", "matrix(1, 0, 0, 1, 0, 0)"}}, true},
      {{{"filter", "blur(2px)"}}, true},
      {{{"rotate", "45deg"}}, true},
      {{{"contain", "size layout"}}, true},
      {{{"contain", "size"}}, false},
      {{{"will-change", "opacity, transform"}}, true},
      {{{"will-change", "opacity"}}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(establishesFixedContainingBlock(styles(c.overrides)), c.establishes);
  StyleRow shortRow = styles();
  shortRow.resize(14);
  EXPECT_FALSE(establishesFixedContainingBlock(shortRow));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
