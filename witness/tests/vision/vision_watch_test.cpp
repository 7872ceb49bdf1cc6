#include "witness/vision/vision_watch.hpp"

#include <gtest/gtest.h>

#include "witness/capture/window_capture.hpp"
#include "witness/vision/vision_inspector.hpp"

namespace quorbelui::witness {
namespace {
namespace QUORBELUI_TEST_UNIT {

PixelRaster grey(std::uint8_t level) { return PixelRaster(2, 1, {level, level, level, 255, 0, 0, 0, 255}); }

VisionObservation seen(std::vector<std::string> texts, std::uint8_t level = 10, std::string title = "Notes") {
  SemanticNode root;
  root.id = "vision-window-7";
  root.text = std::move(title);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    SemanticNode child;
    child.id = "vision-" + std::to_string(i);
    child.text = texts[i];
    root.children.push_back(std::move(child));
  }
  return {root, grey(level)};
}

// Observations handed out in turn; past the end the last repeats, or `failure` is thrown.
struct Script {
  std::vector<VisionObservation> observations;
  std::optional<std::string> failure;
  std::size_t taken = 0;
  VisionObservation operator()() {
    if (taken >= observations.size()) {
      if (failure) throw WindowCapture::Failure::captureFailed(*failure);
      return observations.back();
    }
    return observations[taken++];
  }
};

std::vector<std::string> rules(const std::vector<Finding>& findings) {
  std::vector<std::string> out;
  for (const Finding& f : findings) out.push_back(f.rule + (f.severity == Finding::Severity::error ? "!" : ""));
  return out;
}

class VisionWatch : public ::testing::Test {
 protected:
  VisionWatchResult watch(Script& script, std::optional<std::string> expect, double timeout) {
    return watchUntilSettled(before, std::ref(script), expect, timeout, loop, {});
  }
  foundation::MainLoop loop{std::make_shared<foundation::ManualTimeSource>()};
  VisionObservation before = seen({"Save"});
};

TEST_F(VisionWatch, EndsOnTheSecondEqualReadingThatHoldsTheExpectedText) {
  Script script{{seen({"Save", "Saving"}, 20), seen({"Save", "Saved"}, 30), seen({"Save", "Saved"}, 30),
                 seen({"other"}, 40)},
                std::nullopt};
  const auto start = loop.now();
  VisionWatchResult result = watch(script, "SAVED", 5);
  EXPECT_EQ(script.taken, 3u);
  EXPECT_EQ(loop.now() - start, 3 * VisionInspector::observationPause);
  EXPECT_EQ(result.after.tree, seen({"Save", "Saved"}).tree);
  EXPECT_EQ(rules(judgeVisionOutcome(before, result, "SAVED")), std::vector<std::string>{});

  // Stable text without the expected text is watched to the deadline.
  Script stable{{seen({"Save"}, 10)}, std::nullopt};
  VisionWatchResult unmet = watch(stable, "Saved", 1);
  EXPECT_EQ(stable.taken, 1u);
  EXPECT_GE(loop.now() - start, std::chrono::seconds(1));
  EXPECT_EQ(rules(judgeVisionOutcome(before, unmet, "Saved")),
            (std::vector<std::string>{"vision-expectation!", "vision-pixels-unchanged"}));
}

TEST_F(VisionWatch, JudgesTheOutcome) {
  VisionWatchResult changed{seen({"Save", "OK"}, 99), std::nullopt};
  const struct {
    std::optional<std::string> expect;
    VisionWatchResult watched;
    std::vector<std::string> expected;
  } cases[] = {
      {std::nullopt, changed, {"vision-outcome-unasserted!"}},
      {"ok", changed, {}},
      {"save", changed, {"vision-expectation-preheld"}},
      {"notes", changed, {"vision-expectation-preheld"}},  // the title is read before and after
      {"Saved", {before, std::nullopt}, {"vision-expectation!", "vision-pixels-unchanged"}},
      {"ok", {{seen({"OK"}).tree, PixelRaster(1, 1, {1, 2, 3, 4})}, std::nullopt}, {}},  // other size: not compared
  };
  for (const auto& c : cases)
    EXPECT_EQ(rules(judgeVisionOutcome(before, c.watched, c.expect)), c.expected) << c.expect.value_or("-");

  std::string long_(100, 'x');
  std::vector<Finding> quoted = judgeVisionOutcome(before, changed, long_);
  ASSERT_EQ(quoted.size(), 1u);
  EXPECT_EQ(quoted[0].nodeID, "vision-window-7");
  EXPECT_EQ(quoted[0].message,
            "Expected OCR text '" + std::string(80, 'x') + "' was not observed in target window after acting.");
  EXPECT_EQ(quoted[0].suggestion, "Inspect live_vision_inspect or live_capture to verify the window's visual state.");
}

TEST_F(VisionWatch, AnObservationFailingAfterTheInputEndsTheWatchWithAFinding) {
  Script script{{seen({"Save", "Saving"}, 20)}, "window 7 is gone"};
  VisionWatchResult result = watch(script, "Saved", 5);
  EXPECT_EQ(result.observationFailure, "window capture failed: window 7 is gone");
  EXPECT_EQ(result.after.tree, seen({"Save", "Saving"}).tree);
  std::vector<Finding> findings = judgeVisionOutcome(before, result, "Saved");
  EXPECT_EQ(rules(findings), (std::vector<std::string>{"vision-expectation!", "vision-observation-failed!"}));
  EXPECT_EQ(findings[1].message,
            "The window could not be observed after the input was delivered: window capture failed: window 7 is "
            "gone");
}

TEST_F(VisionWatch, NoWatchWithoutTimeAndCancellationInAPause) {
  Script script{{seen({"other"})}, std::nullopt};
  EXPECT_EQ(watch(script, "x", 0).after.tree, before.tree);
  EXPECT_EQ(watch(script, "x", -1).after.tree, before.tree);
  EXPECT_EQ(watch(script, "x", std::nan("")).after.tree, before.tree);
  EXPECT_EQ(script.taken, 0u);

  foundation::CancellationSource cancel;
  cancel.request_stop();
  try {
    watchUntilSettled(before, std::ref(script), std::nullopt, 5, loop, cancel.get_token());
    FAIL() << "the watch went on";
  } catch (const VisionFailure& failure) {
    EXPECT_EQ(failure.errorCase(), VisionFailure::Case::cancelled);
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::witness
