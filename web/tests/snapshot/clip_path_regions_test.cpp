#include "web/snapshot/clip_path_regions.hpp"

#include <gtest/gtest.h>

#include "web/tests/snapshot/snapshot_fixture.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::styles;

TEST(ClipPathRegions, AReferenceNamesTheFragmentOfAUrl) {
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"url(\"#face\")", "face"},   {"url(#face)", "face"},       {"url('page.html#face')", "face"},
      {"none", std::nullopt},       {"inset(10%)", std::nullopt}, {"url(\"shapes.svg\")", std::nullopt},
      {"url(\"#\")", std::nullopt}, {"circle(50%)", std::nullopt}};
  for (const auto& [value, expected] : cases) EXPECT_EQ(clipPathReference(value), expected) << value;
}

TEST(ClipPathRegions, AnElementPaintsInTheBoxesItsClipPathLaysOut) {
  // 0 svg > 1 defs > 2 clipPath#face > (3 circle, 4 rect); 1 > 5 clipPath#unit(objectBoundingBox) > 6 rect;
  // 0 > 7 g(url #face), 8 g(url #face, transformed), 9 g(url #unit), 10 g(url #missing), 11 g(inset), 12 g
  const std::vector<std::int64_t> parents = {-1, 0, 1, 2, 2, 1, 5, 0, 0, 0, 0, 0, 0};
  const std::vector<std::string> names = {"svg", "defs", "clippath", "circle", "rect", "clippath", "rect",
                                          "g",   "g",    "g",        "g",      "g",    "g"};
  std::vector<ElementAttributes> attributes(names.size());
  attributes[2] = {{"id", "face"}};
  attributes[5] = {{"id", "unit"}, {"clipPathUnits", "objectBoundingBox"}};
  LayoutByNode layout(names.size());
  layout[0] = LayoutEntry{Rect{8, 8, 600, 600}, styles()};
  layout[3] = LayoutEntry{Rect{208, 208, 200, 200}, styles()};
  layout[4] = LayoutEntry{Rect{300, 380, 150, 40}, styles()};
  layout[6] = LayoutEntry{Rect{0, 0, 1, 1}, styles()};
  auto clipped = [](const char* clipPath, const char* transform = "none") {
    return LayoutEntry{Rect{54, 264, 508, 508}, styles({{"clip-path", clipPath}, {"transform", transform}})};
  };
  layout[7] = clipped("url(\"#face\")");
  layout[8] = clipped("url(\"#face\")", "matrix(1, 0, 0, 1, 0, 210)");
  layout[9] = clipped("url(\"#unit\")");
  layout[10] = clipped("url(\"#missing\")");
  layout[11] = clipped("inset(10%)");
  layout[12] = clipped("none");
  std::vector<std::optional<Rect>> expected(names.size());
  expected[7] = Rect{208, 208, 242, 212};
  EXPECT_EQ(clipPathRegions(parents, names, attributes, layout), expected)
      << "only the element that the clip path's own boxes lie in the coordinates of has a region";
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
