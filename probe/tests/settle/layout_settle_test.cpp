#include "probe/settle/layout_settle.hpp"

#include <gtest/gtest.h>

#include "testing/tree_builder.hpp"

#include <cmath>
#include <vector>

namespace quorbelui::probe {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace tb = quorbelui::testing;

using std::chrono::milliseconds;

// A loop on manual time whose slices may take longer than asked and whose layout passes are counted.
struct Pumped {
  std::shared_ptr<foundation::ManualTimeSource> time = std::make_shared<foundation::ManualTimeSource>();
  foundation::MainLoop loop{time};
  int layoutPasses = 0;
  foundation::LoopDuration extraPerSlice{0};
  SettleTarget target() {
    return {&loop, [this] { ++layoutPasses; },
            [this](foundation::LoopDuration duration) {
              loop.runFor(duration);
              time->advance(extraPerSlice);
            }};
  }
};

ProgressToken token(int value) { return static_cast<std::uint64_t>(value); }

TEST(LayoutSettlePump, EndsByTheQuietRuleOrTheDeadline) {
  struct Case {
    const char* name;
    double deadline;
    double floor;
    std::vector<ProgressToken> tokens;  // the last repeats
    LayoutSettle::Outcome outcome;
  };
  const std::vector<Case> cases = {
      {"steady token, floor 0", 1, 0, {token(7)}, {true, 1}},
      {"deadline 0", 0, 0, {token(7)}, {false, 0}},
      {"steady token, floor 0.03", 1, 0.03, {token(7)}, {true, 6}},
      {"always absent", 0.02, 0, {std::nullopt}, {false, 4}},
      {"alternating",
       0.05,
       0,
       {token(1), token(2), token(1), token(2), token(1), token(2), token(1), token(2), token(1), token(2), token(1)},
       {false, 10}},
      {"absent restarts the count", 1, 0, {token(3), std::nullopt, token(3)}, {true, 3}},
      {"negative deadline counts as 0", -1, 0, {token(7)}, {false, 0}},
      {"NaN deadline counts as 0", std::nan(""), 0, {token(7)}, {false, 0}},
  };
  for (const Case& c : cases) {
    Pumped pumped;
    std::size_t calls = 0;
    const auto outcome = LayoutSettle::pump(pumped.target(), c.deadline, c.floor, [&] {
      const ProgressToken value = c.tokens[std::min(calls, c.tokens.size() - 1)];
      ++calls;
      return value;
    });
    EXPECT_EQ(outcome, c.outcome) << c.name << ": " << outcome.isSettled << " " << outcome.iterations;
    EXPECT_EQ(pumped.layoutPasses, 1 + outcome.iterations) << c.name;
  }
}

TEST(LayoutSettlePump, AStarvedSliceGetsASecondLayoutPass) {
  struct Case {
    milliseconds sliceTakes;
    int passesAfterOneSlice;
  };
  for (const Case& c : {Case{milliseconds(25), 2}, Case{milliseconds(20), 1}}) {
    Pumped pumped;
    pumped.extraPerSlice = c.sliceTakes - LayoutSettle::pumpInterval;
    LayoutSettle::sliceAndLayout(pumped.target());
    EXPECT_EQ(pumped.layoutPasses, c.passesAfterOneSlice) << c.sliceTakes.count();
  }
}

TEST(LayoutSettlePump, SlicesRunTheLoopsTimers) {
  Pumped pumped;
  bool fired = false;
  pumped.loop.scheduleTimer(milliseconds(12), [&] { fired = true; });
  const auto outcome =
      LayoutSettle::pump(pumped.target(), 1, 0, [&]() -> ProgressToken { return fired ? token(1) : std::nullopt; });
  EXPECT_TRUE(fired);
  EXPECT_EQ(outcome, (LayoutSettle::Outcome{true, 4}));
}

TEST(MotionSettling, MarksIdentifiedNodesThatStayedWithinHalfAPoint) {
  SemanticNode before;
  before.children = {tb::box("a", {0, 0, 10, 10}), tb::box("b", {0, 0, 10, 10}), tb::box("a", {50, 50, 10, 10})};
  SemanticNode after;
  after.children = {tb::box("a", {0.5, 0, 10, 10}), tb::box("b", {0.6, 0, 10, 10}), tb::box("new", {0, 0, 1, 1}),
                    tb::box("", {0, 0, 1, 1})};
  for (const bool reduceMotion : {false, true}) {
    const SemanticNode marked = LayoutSettle::annotateMotionSettling(before, after, reduceMotion);
    const auto flag = [&](std::size_t child, std::string_view key) -> std::optional<bool> {
      const AttributeValue* value = marked.children[child].attribute(key);
      return value ? value->boolValue() : std::nullopt;
    };
    EXPECT_EQ(flag(0, "motion.settled"), true);
    EXPECT_EQ(flag(1, "motion.settled"), false);
    EXPECT_EQ(flag(0, "motion.reducedMotionRequested"), reduceMotion);
    EXPECT_EQ(flag(1, "motion.reducedMotionRequested"), reduceMotion);
    EXPECT_TRUE(marked.children[2].attributes.empty());
    EXPECT_TRUE(marked.children[3].attributes.empty());
    EXPECT_TRUE(marked.attributes.empty());
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::probe
