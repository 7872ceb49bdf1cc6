#include "kernel/tree/geometry.hpp"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace quorbelui {
namespace {
namespace QUORBELUI_TEST_UNIT {

TEST(Rect, Geometry) {
  const double nan = std::nan("");
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_TRUE((Rect{0, 0, 0, 10}).isEmpty());
  EXPECT_TRUE((Rect{0, 0, 10, -1}).isEmpty());
  EXPECT_TRUE((Rect{nan, 0, 10, 10}).isEmpty());
  EXPECT_TRUE((Rect{0, 0, inf, 10}).isEmpty());
  EXPECT_FALSE((Rect{0, 0, 10, 10}).isEmpty());

  Rect r{0, 0, 10, 10};
  EXPECT_TRUE(r.contains(r));
  EXPECT_TRUE(r.contains({0, 0, 10, 5}));
  EXPECT_FALSE(r.contains({0, 0, 10.5, 5}));
  EXPECT_FALSE(r.contains({1, 1, 0, 0}));
  EXPECT_FALSE((Rect{0, 0, 0, 0}).contains({0, 0, 0, 0}));

  EXPECT_FALSE(r.intersects({10, 0, 10, 10}));
  EXPECT_FALSE(r.intersection({10, 0, 10, 10}));
  Rect other{9.5, 2, 10, 10};
  EXPECT_EQ(r.intersection(other), (Rect{9.5, 2, 0.5, 8}));
  EXPECT_EQ(other.intersection(r), (Rect{9.5, 2, 0.5, 8}));

  EXPECT_EQ((Rect{0, 900, 390, 44}).description(), "Rect(x: 0.0, y: 900.0, width: 390.0, height: 44.0)");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui
