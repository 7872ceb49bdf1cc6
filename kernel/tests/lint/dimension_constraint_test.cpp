#include "kernel/lint/dimension_constraint.hpp"

#include <cmath>

#include <gtest/gtest.h>

namespace quorbelui {
namespace {
namespace QUORBELUI_TEST_UNIT {

using DC = DimensionConstraint;

TEST(DimensionConstraint, Equality) {
  EXPECT_EQ(DC::atLeast(4), DC::atLeast(4));
  EXPECT_FALSE(DC::atLeast(4) == DC::atMost(4));
  EXPECT_FALSE(DC::exactly(NAN) == DC::exactly(NAN));
  EXPECT_EQ(DC::between(1, 2), DC::between(1, 2));
  EXPECT_FALSE(DC::atLeast(0).isSatisfied(INFINITY));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui
