#include "web/snapshot/shape_geometry.hpp"

#include <gtest/gtest.h>

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

TEST(ShapeGeometry, OnlyAShapeItsAttributesLeaveWithoutGeometryDrawsNothing) {
  struct Case {
    const char* tag;
    ElementAttributes attributes;
    bool drawsNothing;
  };
  const Case cases[] = {
      {"path", {{"d", "M0,0"}}, true},
      {"path", {{"d", ""}}, true},
      {"path", {{"d", " m 1.5e-3 -2 M10 10 "}}, true},
      {"path", {{"d", "M0,0L10,10"}}, false},
      {"path", {{"d", "M0,0 10,10"}}, false},         // a move to more points draws lines to them
      {"path", {{"d", "M0,0.5.5"}}, false},           // three coordinates: 0, .5 and .5
      {"path", {{"d", "M0-1-2"}}, false},             // signs start numbers
      {"path", {{"d", "M0,0z"}}, false},              // a closed point still takes a round cap
      {"path", {{"d", "M5,5 h10"}}, false},
      {"path", {}, false},                            // its geometry may come from a style
      {"rect", {{"width", "0"}, {"height", "10"}}, true},
      {"rect", {{"width", "10"}, {"height", "0px"}}, true},
      {"rect", {{"width", "10"}, {"height", "10"}}, false},
      {"rect", {{"width", "0%x"}}, false},
      {"circle", {{"r", "0"}}, true},
      {"circle", {{"r", "0.1"}}, false},
      {"ellipse", {{"rx", "4"}, {"ry", "0"}}, true},
      {"line", {{"x1", "0"}, {"x2", "0"}}, false},  // a line of no length paints its caps
      {"div", {{"width", "0"}}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(drawsNoShape(c.tag, c.attributes), c.drawsNothing) << c.tag;
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
