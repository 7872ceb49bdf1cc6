#include "web/snapshot/style_interpretation.hpp"

#include <gtest/gtest.h>

#include "web/tests/snapshot/snapshot_fixture.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::styles;

TEST(StyleInterpretation, ColoursBecomeHexText) {
  struct Case {
    const char* css;
    std::optional<std::string> hex;
  };
  const Case cases[] = {
      {"rgb(10, 20, 30)", "#0a141e"},
      {"rgba(255, 0, 0, 0.5)", "#ff000080"},
      {"rgb(1 2 3 / 50%)", "#01020380"},
      {"RGB(300, -5, 12.5)", "#ff000d"},
      {" \trgba(1, 2, 3, 1.5) ", "#010203"},
      {"rgba(0, 0, 0, 0)", std::nullopt},
      {"transparent", std::nullopt},
      {"rgb(10, 20)", std::nullopt},
      {"rgb(10%, 20%, 30%)", std::nullopt},
      {"rgba(1, 2, 3, -0.5)", std::nullopt},
      {"#ffffff", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(cssColorToHex(c.css), c.hex) << c.css;
  // Only a colour read as no opacity at all paints nothing; one that cannot be read is not taken for none.
  EXPECT_TRUE(isTransparentColor("rgba(0, 0, 0, 0)"));
  EXPECT_TRUE(isTransparentColor("rgb(10 20 30 / 0%)"));
  EXPECT_FALSE(isTransparentColor("rgba(0, 0, 0, 0.01)"));
  EXPECT_FALSE(isTransparentColor("rgb(0, 0, 0)"));
  EXPECT_FALSE(isTransparentColor("color(srgb 0 0 0 / 0)"));
  EXPECT_EQ(hexByte(0), "00");
  EXPECT_EQ(hexByte(171), "ab");
  EXPECT_EQ(droppingLastCharacters(2, "abc"), "a");
  EXPECT_EQ(droppingLastCharacters(5, "abc"), "");
}

TEST(StyleInterpretation, PaintsNoBoxOnlyWithoutPaddingBorderAndBackground) {
  EXPECT_TRUE(paintsNoBox(styles()));
  EXPECT_FALSE(paintsNoBox(styles({{"padding-left", "0.5px"}})));
  EXPECT_FALSE(paintsNoBox(styles({{"background-color", "rgb(1, 2, 3)"}})));
  EXPECT_TRUE(paintsNoBox(styles({{"background-color", "rgb(1, 2, 3)"}, {"background-clip", "text"}})));
  EXPECT_FALSE(paintsNoBox(styles({{"outline-style", "solid"}, {"outline-width", "1px"}})));
  EXPECT_TRUE(paintsNoBox(styles({{"outline-style", "solid"}, {"outline-width", "-0px"}})));
  EXPECT_FALSE(paintsNoBox(styles({{"box-shadow", "0 0 1px red"}})));
  EXPECT_FALSE(paintsNoBox(StyleRow(41, "0px")));
}

TEST(StyleInterpretation, PaintsOnlyACoverPictureWhenAPictureScaledToCoverIsTheWholeFace) {
  const char* picture = "url(\"http://127.0.0.1/images/kitten.jpg\")";
  struct Row {
    std::map<std::string, std::string> styles;
    bool only;
  };
  const Row rows[] = {
      {{{"background-image", picture}, {"background-size", "cover"}}, true},
      {{{"background-image", picture}, {"background-size", "cover"}, {"background-color", "rgb(0, 0, 0)"}}, true},
      {{{"background-image", picture}, {"background-size", "contain"}}, false},
      {{{"background-image", picture}}, false},
      {{{"background-size", "cover"}}, false},
      {{{"background-image", "linear-gradient(rgb(255, 0, 0), rgb(0, 0, 255))"}, {"background-size", "cover"}}, false},
      {{{"background-image", picture}, {"background-size", "cover"}, {"border-top-width", "1px"}}, false},
      {{{"background-image", picture}, {"background-size", "cover"}, {"box-shadow", "rgb(0, 0, 0) 0px 0px 4px 0px"}},
       false},
      {{{"background-image", picture}, {"background-size", "cover"}, {"background-clip", "text"}}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.styles));
    EXPECT_EQ(paintsOnlyACoverPicture(styles(row.styles)), row.only);
  }
  EXPECT_FALSE(paintsOnlyACoverPicture(StyleRow(41, "cover")));
}

TEST(StyleInterpretation, PaintsDecorationWithABorderSideABackgroundImageOrAShadow) {
  EXPECT_FALSE(paintsDecoration(styles()));
  EXPECT_TRUE(paintsDecoration(styles({{"border-bottom-width", "3px"}})));
  EXPECT_TRUE(paintsDecoration(styles({{"border-left-width", "0.5px"}})));
  EXPECT_TRUE(paintsDecoration(styles({{"background-image", "linear-gradient(rgba(0, 0, 0, 0) 70%, rgb(255, 255, 255) 30%)"}})));
  EXPECT_TRUE(paintsDecoration(styles({{"box-shadow", "rgb(0, 0, 0) 0px 0px 4px 0px"}})));
  EXPECT_FALSE(paintsDecoration(styles({{"padding-top", "4px"}, {"outline-width", "2px"}})));
  // A gradient clipped to the text colours glyphs, not the box; a border beside it still paints.
  const char* gradient = "linear-gradient(45deg, rgb(255, 0, 0), rgb(0, 0, 255))";
  EXPECT_FALSE(paintsDecoration(styles({{"background-image", gradient}, {"background-clip", "text"}})));
  EXPECT_TRUE(paintsDecoration(styles({{"background-image", gradient}, {"background-clip", "padding-box"}})));
  EXPECT_TRUE(
      paintsDecoration(styles({{"background-image", gradient}, {"background-clip", "text"}, {"border-top-width", "1px"}})));
  EXPECT_FALSE(paintsDecoration(StyleRow(41, "1px")));
  // A transparent border takes room and paints nothing (a slider's hidden value field, 2 px of clear border);
  // only a side with both a width and a colour paints, or a border image.
  const char* clear = "rgba(0, 0, 0, 0)";
  auto clearBorder = [&](std::map<std::string, std::string> more) {
    std::map<std::string, std::string> row = {{"border-top-width", "2px"},    {"border-right-width", "2px"},
                                              {"border-bottom-width", "2px"}, {"border-left-width", "2px"},
                                              {"border-top-color", clear},    {"border-right-color", clear},
                                              {"border-bottom-color", clear}, {"border-left-color", clear}};
    for (auto& [name, value] : more) row[name] = value;
    return styles(row);
  };
  EXPECT_FALSE(paintsDecoration(clearBorder({})));
  EXPECT_TRUE(paintsDecoration(clearBorder({{"border-left-color", "rgb(204, 204, 204)"}})));
  EXPECT_FALSE(paintsDecoration(clearBorder({{"border-left-width", "0px"}, {"border-left-color", "rgb(0, 0, 0)"}})));
  EXPECT_TRUE(paintsDecoration(clearBorder({{"border-image-source", "url(\"frame.png\")"}})));
  // A shadow paints where a layer has a colour that is not transparent and some extent: a button's shadow kept
  // clear and of no size for its transition paints nothing, and neither does a coloured one of no extent.
  struct Shadow {
    const char* value;
    bool paints;
  };
  const Shadow shadows[] = {
      {"rgba(17, 17, 17, 0) 0px 0px 0px 0px inset", false},
      {"rgb(17, 17, 17) 0px 0px 0px 0px", false},
      {"rgba(0, 0, 0, 0) 0px 2px 4px 0px", false},
      {"rgba(0, 0, 0, 0) 0px 2px 4px 0px, rgba(0, 0, 0, 0.12) 0px 1px 2px 0px", true},
      {"rgba(17, 17, 17, 0.2) 0px 0px 0px 1px inset", true},
  };
  for (const Shadow& shadow : shadows)
    EXPECT_EQ(paintsDecoration(styles({{"box-shadow", shadow.value}})), shadow.paints) << shadow.value;
}

TEST(StyleInterpretation, PaintsABackgroundPictureFromAUrlButNotAGradient) {
  EXPECT_TRUE(paintsBackgroundPicture(styles({{"background-image", "url(\"http://127.0.0.1/a.png\")"}})));
  EXPECT_TRUE(paintsBackgroundPicture(
      styles({{"background-image", "linear-gradient(rgb(0, 0, 0), rgb(1, 1, 1)), url(\"b.png\")"}})));
  EXPECT_FALSE(paintsBackgroundPicture(styles()));
  EXPECT_FALSE(paintsBackgroundPicture(styles({{"background-image", "linear-gradient(45deg, rgb(255, 0, 0), rgb(0, 0, 255))"}})));
  EXPECT_FALSE(paintsBackgroundPicture(styles({{"background-image", "url(\"a.png\")"}, {"background-clip", "text"}})));
}

TEST(StyleInterpretation, PaintsOutsideOnlyWithAnOuterShadowAndNothingElse) {
  const std::string shadow = "rgba(0, 0, 0, 0.2) 0px 0px 0px 1024px";
  EXPECT_TRUE(paintsOutsideOnly(styles({{"box-shadow", shadow}})));
  EXPECT_FALSE(paintsOutsideOnly(styles()));
  EXPECT_FALSE(paintsOutsideOnly(styles({{"box-shadow", "rgb(0, 0, 0) 0px 0px 4px 0px inset"}})));
  EXPECT_TRUE(paintsOutsideOnly(styles({{"box-shadow", shadow + ", rgba(0, 0, 0, 0) 0px 0px 0px 0px inset"}})))
      << "an inner shadow that paints nothing beside the outer one";
  EXPECT_FALSE(paintsOutsideOnly(styles({{"box-shadow", shadow}, {"border-top-width", "1px"}})));
  EXPECT_FALSE(paintsOutsideOnly(styles({{"box-shadow", shadow}, {"background-color", "rgb(1, 2, 3)"}})));
  EXPECT_FALSE(paintsOutsideOnly(styles({{"box-shadow", shadow}, {"background-image", "url(\"a.png\")"}})));
}

TEST(StyleInterpretation, AShapePaintsNoInkOnlyWhenNeitherItsFillNorItsStrokePaints) {
  struct Case {
    std::map<std::string, std::string> styles;
    bool paintsNoInk;
  };
  const std::vector<Case> cases{
      {{{"fill", "none"}}, true},
      {{{"fill-opacity", "0"}}, true},
      {{{"fill", "rgba(255, 0, 0, 0)"}}, true},
      {{{"fill", "none"}, {"stroke", "rgb(0, 0, 0)"}, {"stroke-opacity", "0"}}, true},
      {{}, false},
      {{{"fill-opacity", "0.05"}}, false},
      {{{"fill", "url(\"#gradient\")"}}, false},
      {{{"fill", "none"}, {"stroke", "rgb(0, 0, 0)"}}, false},
  };
  for (const Case& each : cases) {
    std::string shown;
    for (const auto& [name, value] : each.styles) shown += name + ": " + value + "; ";
    EXPECT_EQ(paintsNoShapeInk(styles(each.styles)), each.paintsNoInk) << shown;
  }
}

TEST(StyleInterpretation, ABoxWhoseFaceIsOnlyItsBorderLeavesTheInsideOfItsBordersUnpainted) {
  const Rect box{10, 20, 100, 50};
  const std::map<std::string, std::string> borders{
      {"border-top-width", "1px"}, {"border-left-width", "2px"}, {"border-bottom-width", "3px"}, {"padding-top", "8px"}};
  auto with = [&](std::map<std::string, std::string> more) {
    more.insert(borders.begin(), borders.end());
    return unpaintedInterior(box, styles(more));
  };
  EXPECT_EQ(with({}), (Rect{12, 21, 98, 46})) << "the paddings are part of the interior";
  EXPECT_EQ(with({{"box-shadow", "rgba(0, 0, 0, 0.2) 0px 2px 4px 0px"}}), (Rect{12, 21, 98, 46}))
      << "an outer shadow paints outside the box";
  EXPECT_EQ(with({{"background-color", "rgba(255, 255, 255, 0)"}, {"background-clip", "text"}}), (Rect{12, 21, 98, 46}));
  EXPECT_EQ(unpaintedInterior(box, styles()), std::nullopt) << "a box without a border paints no face around anything";
  EXPECT_EQ(with({{"background-color", "rgb(238, 238, 250)"}}), std::nullopt);
  EXPECT_EQ(with({{"background-image", "linear-gradient(red, blue)"}}), std::nullopt);
  EXPECT_EQ(with({{"box-shadow", "rgb(0, 0, 0) 0px 0px 4px 0px inset"}}), std::nullopt);
  EXPECT_EQ(with({{"outline-style", "solid"}, {"outline-width", "2px"}}), std::nullopt);
  EXPECT_EQ(with({{"border-right-width", "thin"}}), std::nullopt) << "a width not in pixels";
}

LayoutEntry entry(std::map<std::string, std::string> overrides) {
  return LayoutEntry{Rect{0, 0, 10, 10}, styles(overrides)};
}

TEST(StyleInterpretation, PositioningFollowsTheContainingBlocks) {
  // 0 doc > 1 relative > 2 div > 3 absolute > 4 span; 1 > 5 transformed > 6 fixed; 0 > 7 fixed;
  // 0 > 8 unknown position > 9 absolute > 10 relative > 11 absolute
  const std::vector<std::int64_t> parents = {-1, 0, 1, 2, 3, 1, 5, 0, 0, 8, 9, 10};
  const std::vector<std::int64_t> types(12, 1);
  const std::vector<std::int64_t> depths = {0, 1, 2, 3, 4, 2, 3, 1, 1, 2, 3, 4};
  LayoutByNode layout(12);
  layout[1] = entry({{"position", "relative"}});
  layout[2] = entry({});
  layout[3] = entry({{"position", "absolute"}});
  layout[5] = entry({{"transform", "translateX(2px)"}});
  layout[6] = entry({{"position", "fixed"}});
  layout[7] = entry({{"position", "fixed"}});
  layout[8] = entry({{"position", "-webkit-sticky"}});
  layout[9] = entry({{"position", "absolute"}});
  layout[10] = entry({{"position", "relative"}});
  layout[11] = entry({{"position", "absolute"}});
  auto intervals = positioningIntervals(parents, types, depths, layout);
  using P = PositioningInterval;
  EXPECT_EQ(intervals[2], std::nullopt);
  EXPECT_EQ(intervals[3], (P{3, 1}));
  EXPECT_EQ(intervals[4], (P{3, 1}));
  EXPECT_EQ(intervals[6], (P{3, 2}));
  EXPECT_EQ(intervals[7], (P{1, -1}));
  EXPECT_EQ(intervals[9], std::nullopt);
  EXPECT_EQ(intervals[10], std::nullopt);
  EXPECT_EQ(intervals[11], (P{4, 3}));
}

TEST(StyleInterpretation, InlineContextsBelongToBlockContainersOfInlineContent) {
  // 0 div > 1 p > (2 text, 3 span > 4 text, 5 text, 6 span(vertical-align) , 7 span(margin));
  // 0 > 8 p > (9 text, 10 div block); 0 > 11 div(transform) > 12 p > 13 text
  const std::vector<std::int64_t> parents = {-1, 0, 1, 1, 3, 1, 1, 1, 0, 8, 8, 0, 11, 12};
  const std::vector<std::int64_t> types = {1, 1, 3, 1, 3, 3, 1, 1, 1, 3, 1, 1, 1, 3};
  const std::vector<std::string> tags = {"div",  "p", "#text", "span", "#text", "#text", "span",
                                         "span", "p", "#text", "div",  "div",   "p",     "#text"};
  std::vector<std::int64_t> backendIDs;
  for (std::int64_t i = 0; i < 14; ++i) backendIDs.push_back(100 + i);
  LayoutByNode layout(14);
  for (std::size_t i : {0, 1, 8, 10, 12}) layout[i] = entry({});
  for (std::size_t i : {2, 4, 5, 9, 13}) layout[i] = entry({{"display", "inline"}});
  layout[3] = entry({{"display", "inline"}});
  layout[6] = entry({{"display", "inline"}, {"vertical-align", "middle"}});
  layout[7] = entry({{"display", "inline"}, {"margin-left", "2px"}});
  layout[11] = entry({{"transform", "scale(2)"}});
  auto keys = inlineFormattingContexts(parents, types, tags, backendIDs, layout, "main");
  EXPECT_EQ(keys[0], std::nullopt);
  EXPECT_EQ(keys[1], "main/101");
  EXPECT_EQ(keys[2], "main/101");
  EXPECT_EQ(keys[3], "main/101");
  EXPECT_EQ(keys[4], "main/101");
  EXPECT_EQ(keys[6], std::nullopt);
  EXPECT_EQ(keys[7], std::nullopt);
  EXPECT_EQ(keys[8], std::nullopt);
  EXPECT_EQ(keys[9], std::nullopt);
  EXPECT_EQ(keys[12], std::nullopt);
  EXPECT_EQ(keys[13], std::nullopt);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
