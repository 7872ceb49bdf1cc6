#include "web/convex_polygon.hpp"

#include <cmath>
#include <optional>

#include <gtest/gtest.h>

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

// A square of side `side` centred at (cx, cy), turned by `degrees` clockwise on the screen.
Polygon turnedSquare(double cx, double cy, double side, double degrees) {
  const double radians = degrees * M_PI / 180, half = side / 2;
  Polygon corners;
  for (auto [dx, dy] : {std::pair{-half, -half}, {half, -half}, {half, half}, {-half, half}})
    corners.push_back(
        {cx + dx * std::cos(radians) - dy * std::sin(radians), cy + dx * std::sin(radians) + dy * std::cos(radians)});
  return corners;
}

double area(const Polygon& polygon) { return std::abs(doubledSignedArea(polygon)) / 2; }

TEST(ConvexPolygon, IntersectionsHaveTheAreaAndBoundsOfTheCommonPart) {
  struct Case {
    const char* name;
    Polygon subject;
    Polygon clip;
    double area;
    std::optional<Rect> bounds;
  };
  const double diamondReach = 50 / std::sqrt(2.0);
  const Case cases[] = {
      {"disjoint", rectPolygon({0, 0, 10, 10}), rectPolygon({20, 0, 10, 10}), 0, std::nullopt},
      {"touching edges", rectPolygon({0, 0, 10, 10}), rectPolygon({10, 0, 10, 10}), 0, std::nullopt},
      {"touching corners", rectPolygon({0, 0, 10, 10}), rectPolygon({10, 10, 10, 10}), 0, std::nullopt},
      {"nested", rectPolygon({0, 0, 100, 100}), rectPolygon({20, 30, 10, 10}), 100, Rect{20, 30, 10, 10}},
      {"crossing boxes", rectPolygon({0, 0, 50, 50}), rectPolygon({40, 30, 50, 50}), 200, Rect{40, 30, 10, 20}},
      // A square turned 45 degrees over an upright one of the same centre: an octagon.
      {"rotated squares crossing", rectPolygon({-25, -25, 50, 50}), turnedSquare(0, 0, 50, 45),
       2500 - 4 * std::pow(diamondReach - 25, 2), Rect{-25, -25, 50, 50}},
      // Diamonds one down and beside the other: their boxes share a 10 x 10 corner, the diamonds nothing.
      {"rotated beside", turnedSquare(0, 0, 50, 45), turnedSquare(2 * diamondReach - 10, 2 * diamondReach - 10, 50, 45),
       0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Polygon common = intersection(c.subject, c.clip);
    EXPECT_NEAR(area(common), c.area, 1e-6);
    std::optional<Rect> bounds = boundingRect(common);
    ASSERT_EQ(bounds.has_value(), c.bounds.has_value());
    if (!bounds) continue;
    EXPECT_NEAR(bounds->x, c.bounds->x, 1e-6);
    EXPECT_NEAR(bounds->y, c.bounds->y, 1e-6);
    EXPECT_NEAR(bounds->width, c.bounds->width, 1e-6);
    EXPECT_NEAR(bounds->height, c.bounds->height, 1e-6);
    // Either order and either winding of the clip give the same part.
    Polygon reversedClip(c.clip.rbegin(), c.clip.rend());
    EXPECT_NEAR(area(intersection(c.clip, c.subject)), c.area, 1e-6);
    EXPECT_NEAR(area(intersection(c.subject, reversedClip)), c.area, 1e-6);
  }
}

TEST(ConvexPolygon, AQuadSeenFromBehindRunsTheOtherWayAndAnEdgeOnQuadHasNoArea) {
  const Quad upright = {0, 0, 100, 0, 100, 50, 0, 50};
  const Quad turnedHalfway = {10, 0, 90, 10, 90, 60, 10, 50};
  const Quad fromBehind = {100, 0, 0, 0, 0, 50, 100, 50};  // rotateY(180deg): left and right corners swap
  const Quad edgeOn = {50, 0, 50, 0, 50, 50, 50, 50};      // rotateY(90deg)
  EXPECT_FALSE(isReversed(upright));
  EXPECT_FALSE(isReversed(turnedHalfway));
  EXPECT_TRUE(isReversed(fromBehind));
  EXPECT_FALSE(isDegenerate(upright));
  EXPECT_FALSE(isDegenerate(fromBehind));
  EXPECT_TRUE(isDegenerate(edgeOn));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
