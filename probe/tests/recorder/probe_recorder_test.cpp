#include <gtest/gtest.h>

#include <string>

#include "probe/recorder/probe_recorder.hpp"

namespace quorbelui::probe {
namespace {
namespace QUORBELUI_TEST_UNIT {

ProbeMeasurement measurement(const std::string& id, double width, double height = 10) {
  return {id, {}, {width, height}, {width, height}, {width, height}};
}

ProbePlacement placement(const std::string& id, double x) {
  return {id, {}, {x, 0, 10, 10}, ProbeAnchor::topLeading(), {x, 0, 10, 10}};
}

TEST(ProbeRecorder, AFreshRecorderIsEmptyAndQueriesFindNothing) {
  ProbeRecorder recorder;
  EXPECT_TRUE(recorder.isEmpty());
  EXPECT_EQ(recorder.measurementGeneration(), 0);
  EXPECT_EQ(recorder.placementGeneration(), 0);
  EXPECT_FALSE(recorder.latestMeasurement("a"));
  EXPECT_TRUE(recorder.recordedProbeIDs().empty());

  recorder.record(measurement("a", 1));
  recorder.record(measurement("b", 2));
  recorder.record(measurement("a", 3));
  recorder.record(placement("c", 4));
  EXPECT_EQ(recorder.measurements("a"), (std::vector{measurement("a", 1), measurement("a", 3)}));
  EXPECT_EQ(recorder.latestMeasurement("a"), measurement("a", 3));
  EXPECT_EQ(recorder.latestPlacement("c"), placement("c", 4));
  EXPECT_EQ(recorder.recordedProbeIDs(), (std::set<std::string>{"a", "b", "c"}));
}

// Each case appends `count` entries made by `make` and expects what remains.
TEST(ProbeRecorder, CompactionKeepsTheNewestDistinctEntriesOfTheRecentIds) {
  {
    SCOPED_TRACE("4096 entries stay; the 4097th compacts to the newest of one size");
    ProbeRecorder recorder;
    for (int i = 0; i < 4096; ++i) recorder.record(ProbeMeasurement{"a", {double(i), {}}, {5, 5}, {}, {}});
    EXPECT_EQ(recorder.measurements().size(), 4096u);
    recorder.record(ProbeMeasurement{"a", {4096.0, {}}, {5, 5}, {}, {}});
    ASSERT_EQ(recorder.measurements().size(), 1u);
    EXPECT_EQ(recorder.measurements().front().proposal.width, 4096.0);
    EXPECT_EQ(recorder.measurementGeneration(), 4097);
  }
  {
    SCOPED_TRACE("20 sizes keep the newest of the 16 seen last, in log order; the trigger is 4096 again");
    ProbeRecorder recorder;
    for (int i = 0; i < 4097; ++i) recorder.record(measurement("a", i % 20));
    std::vector<double> widths;
    for (const auto& m : recorder.measurements()) widths.push_back(m.returnedSize.width);
    // The last entry has width 4096 % 20 = 16; the 16 newest sizes are 1 to 16.
    std::vector<double> expected;
    for (int i = 4097 - 16; i < 4097; ++i) expected.push_back(i % 20);
    EXPECT_EQ(widths, expected);
    for (int i = 0; i < 4096 - 16; ++i) recorder.record(measurement("a", 100));
    EXPECT_EQ(recorder.measurements().size(), 4096u);
    recorder.record(measurement("a", 100));
    EXPECT_EQ(recorder.measurements().size(), 16u);
  }
  {
    SCOPED_TRACE("0 and -0 are different sizes");
    ProbeRecorder recorder;
    for (int i = 0; i < 4097; ++i) recorder.record(measurement("a", i % 2 == 0 ? 0.0 : -0.0));
    EXPECT_EQ(recorder.measurements().size(), 2u);
  }
  {
    SCOPED_TRACE("2000 ids in turn keep the 1024 measured last");
    ProbeRecorder recorder;
    for (int i = 0; i < 4097; ++i) recorder.record(measurement("id" + std::to_string(i % 2000), 1));
    const auto ids = recorder.recordedProbeIDs();
    EXPECT_EQ(ids.size(), 1024u);
    EXPECT_EQ(recorder.measurements().size(), 1024u);
    // The newest entry is of id 96 (4096 % 2000); ids 0 to 96 and 1073 to 1999 were the last 1024.
    EXPECT_TRUE(ids.count("id0"));
    EXPECT_TRUE(ids.count("id96"));
    EXPECT_TRUE(ids.count("id1073"));
    EXPECT_FALSE(ids.count("id1072"));
    EXPECT_FALSE(ids.count("id97"));
    EXPECT_EQ(recorder.measurements().back().probeID, "id96");
  }
  {
    SCOPED_TRACE("placements keep the 8 newest of an id, even when equal");
    ProbeRecorder recorder;
    for (int i = 0; i < 4097; ++i) recorder.record(placement("a", 1));
    EXPECT_EQ(recorder.placements().size(), 8u);
    EXPECT_EQ(recorder.placementGeneration(), 4097);
  }
}

TEST(ProbeRecorder, ResetEmptiesTheLogsAndRestoresTheTriggerWhileGenerationsGoOn) {
  ProbeRecorder recorder;
  for (int i = 0; i < 5000; ++i) recorder.record(measurement("a", i));
  recorder.record(placement("a", 1));
  recorder.reset();
  EXPECT_TRUE(recorder.isEmpty());
  EXPECT_EQ(recorder.measurementGeneration(), 5000);
  EXPECT_EQ(recorder.placementGeneration(), 1);
  for (int i = 0; i < 4096; ++i) recorder.record(measurement("a", i));
  EXPECT_EQ(recorder.measurements().size(), 4096u);
  recorder.record(measurement("a", 1));
  EXPECT_EQ(recorder.measurements().size(), 16u);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::probe
