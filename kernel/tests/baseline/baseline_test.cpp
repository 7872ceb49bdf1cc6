#include "kernel/baseline/baseline.hpp"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "kernel/baseline/baseline_json.hpp"
#include "testing/tree_builder.hpp"

namespace quorbelui {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::node;
using testing::withFrame;

TEST(BaselineTest, SnapsFramesToTheHalfPointGrid) {
  const double inf = std::numeric_limits<double>::infinity();
  const double largest = std::numeric_limits<double>::max();
  struct Case {
    double value;
    double snapped;
  };
  for (Case c :
       std::vector<Case>{{10.24, 10.0},
                         {10.25, 10.5},
                         {10.74, 10.5},
                         {10.75, 11.0},
                         {-10.25, -10.5},
                         {3.0, 3.0},
                         {inf, inf},
                         // Whole numbers all from 2^52 on: on the grid, and never doubled past the largest double.
                         {4503599627370497.0, 4503599627370497.0},
                         {largest, largest},
                         {-largest, -largest}}) {
    SCOPED_TRACE(c.value);
    SemanticNode tree = node("r", {withFrame(node("c"), Rect{c.value, 0, 0, c.value})});
    SemanticNode snapped = Baseline::quantized(tree);
    EXPECT_EQ(snapped.children[0].frame, (Rect{c.snapped, 0, 0, c.snapped}));
  }
  double small = Baseline::quantized(withFrame(node("r"), Rect{-0.2, 0, 0, 0})).frame.x;
  EXPECT_EQ(small, 0.0);
  EXPECT_TRUE(std::signbit(small));
  SemanticNode nan = withFrame(node("r"), Rect{std::nan(""), 0, 0, 0});
  EXPECT_TRUE(std::isnan(Baseline::quantized(nan).frame.x));

  // Only frames snap.
  SemanticNode other = node("r");
  other.zIndex = 1.3;
  other.textMetrics = TextMetrics{10.3, 1, 1};
  other.attributes.emplace("w", 1.3);
  EXPECT_EQ(Baseline::quantized(other), other);
}

TEST(BaselineTest, SnapsTheTreeOnEveryWayIn) {
  SemanticNode tree = withFrame(node("r"), Rect{1.2, 0, 0, 0});
  EXPECT_EQ(Baseline("login", "1.2", tree).tree().frame.x, 1.0);
  std::string treeText = writeSemanticNode(tree);
  Baseline read = readBaseline(R"({"scenario":"s","schemaVersion":"9","tree":)" + treeText + R"(,"extra":1})");
  EXPECT_EQ(read.tree().frame.x, 1.0);
  EXPECT_EQ(read.schemaVersion(), "9");
  EXPECT_EQ(readBaseline(writeBaseline(read)), read);
  EXPECT_THROW(readBaseline(R"({"scenario":"s","tree":)" + treeText + "}"), foundation::JsonError);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui
