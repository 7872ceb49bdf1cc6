#include <gtest/gtest.h>

#include "probe/sink/quorbel_tree_sink.hpp"

namespace quorbelui::probe {
namespace {
namespace QUORBELUI_TEST_UNIT {

constexpr const char* kWithheld =
    "the layout pass reported no viewport, so the previous tree no longer describes the render";

const Rect kViewport{0, 0, 200, 100};
const ProbeRecord kTitle{"title", Role::Kind::text, {0, 0, 80, 20}, "Title", {}};

ProbeMeasurement titleMeasurement(double intrinsicWidth) {
  return {"title", {}, {80, 20}, {intrinsicWidth, 20}, {80, 20}};
}

class QuorbelTreeSinkTest : public ::testing::Test {
 protected:
  std::shared_ptr<ProbeRecorder> recorder = std::make_shared<ProbeRecorder>();
  QuorbelTreeSink sink{recorder};
};

TEST_F(QuorbelTreeSinkTest, MovesBetweenEmptyHoldingAndWithheld) {
  EXPECT_FALSE(sink.latestTree());
  EXPECT_TRUE(sink.isEmpty());
  EXPECT_FALSE(sink.withheldReason());
  EXPECT_EQ(sink.updateCount(), 0);
  EXPECT_EQ(sink.recorder(), recorder);

  // No comparison on receive: the same snapshot twice stores two trees.
  EXPECT_TRUE(sink.receive({kViewport, {}}));
  EXPECT_TRUE(sink.receive({kViewport, {}}));
  EXPECT_EQ(sink.updateCount(), 2);
  ASSERT_TRUE(sink.latestTree());
  EXPECT_EQ(sink.latestTree()->frame, kViewport);
  EXPECT_TRUE(sink.latestTree()->children.empty());

  EXPECT_FALSE(sink.receive({std::nullopt, {kTitle}}));
  EXPECT_TRUE(sink.isEmpty());
  EXPECT_FALSE(sink.latestTree());
  EXPECT_EQ(sink.withheldReason(), kWithheld);
  EXPECT_EQ(sink.updateCount(), 2);

  EXPECT_TRUE(sink.receive({kViewport, {kTitle}}));
  EXPECT_FALSE(sink.withheldReason());
  EXPECT_EQ(sink.updateCount(), 3);

  recorder->record(titleMeasurement(70));
  sink.reset();
  EXPECT_TRUE(sink.isEmpty());
  EXPECT_FALSE(sink.latestTree());
  EXPECT_EQ(sink.updateCount(), 0);
  EXPECT_TRUE(recorder->isEmpty());
  EXPECT_EQ(recorder->measurementGeneration(), 1);
}

TEST_F(QuorbelTreeSinkTest, NewMeasurementsReassembleOnReadAndCountOnlyAChangedTree) {
  recorder->record(titleMeasurement(70));
  sink.receive({kViewport, {kTitle}});
  EXPECT_EQ(sink.latestTree()->children.at(0).textMetrics->intrinsicWidth, 70);
  EXPECT_EQ(sink.updateCount(), 1);

  // A new measurement that changes nothing leaves the count.
  recorder->record(titleMeasurement(70));
  EXPECT_FALSE(sink.isEmpty());
  EXPECT_EQ(sink.latestTree()->children.at(0).textMetrics->intrinsicWidth, 70);
  EXPECT_EQ(sink.updateCount(), 1);

  // One that changes the metrics stores a new tree, once.
  recorder->record(titleMeasurement(75));
  EXPECT_EQ(sink.latestTree()->children.at(0).textMetrics->intrinsicWidth, 75);
  EXPECT_EQ(sink.updateCount(), 2);
  sink.latestTree();
  EXPECT_EQ(sink.updateCount(), 2);

  // Measurements from before a reset never cause a re-assembly.
  sink.reset();
  EXPECT_FALSE(sink.latestTree());
  EXPECT_EQ(sink.updateCount(), 0);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::probe
