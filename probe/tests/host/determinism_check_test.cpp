#include <gtest/gtest.h>

#include <memory>

#include "probe/host/determinism_check.hpp"
#include "probe/pixels/pixel_baseline_error.hpp"
#include "probe/pixels/pixel_capture_error.hpp"
#include "probe/tests/host/host_fixture.hpp"

namespace quorbelui::probe {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace ui = platform::ui;

const std::string kUsualCauses =
    ". Usual causes: a `Date()` or `UUID()` evaluated in `body`, a `.random` value, an animation still running at "
    "capture time, or an input the host does not pin. Pin the value behind `ScenarioState`, or verify this screen "
    "with semantic rules instead — they do not require byte stability.";

// Shows how many times its body has been evaluated, over all its hosts.
class BodyCounter : public QuorbelScenario {
 public:
  std::string name() const override { return "body-counter"; }
  ui::View body(ScenarioState&) const override {
    const std::string text = "Rendered " + std::to_string(++*calls_) + " times";
    return testing::probed(ui::Text(text), "count-label", Role::Kind::text, text).frame(200, 40);
  }

 private:
  std::shared_ptr<int> calls_ = std::make_shared<int>(0);
};

class DeterminismCheckTest : public testing::HostFixture {};

TEST_F(DeterminismCheckTest, AStableScenarioIsDeterministicWithItsFirstCapture) {
  const DeterminismResult result = DeterminismCheck::verify(std::make_shared<testing::ToggleLayout>(), Size{390, 844},
                                                            PixelBackend::cacheDisplay, loop);
  ASSERT_TRUE(result.isDeterministic());
  EXPECT_EQ(result.capture()->scenarioName, "toggle-layout");
  EXPECT_EQ(result.capture()->pixelsWide, 390);
  auto host = this->host("toggle-layout");
  host->currentTree();
  EXPECT_EQ(*result.capture(), host->capturePixels(PixelBackend::cacheDisplay));
}

TEST_F(DeterminismCheckTest, ABodyThatCountsItsCallsIsNondeterministicWithEvidence) {
  for (const PixelBackend backend : allPixelBackends) {
    const DeterminismResult result =
        DeterminismCheck::verify(std::make_shared<BodyCounter>(), Size{200, 40}, backend, loop);
    ASSERT_FALSE(result.isDeterministic()) << rawValue(backend);
    const NondeterminismEvidence& evidence = *result.evidence();
    EXPECT_EQ(evidence.scenarioName, "body-counter");
    EXPECT_EQ(evidence.backend, backend);
    EXPECT_NE(evidence.firstHash, evidence.secondHash);
    EXPECT_GT(evidence.firstByteCount, 0);
    EXPECT_EQ(evidence.advice(),
              "'body-counter' rendered differently on two consecutive renders, so it cannot be given a pixel "
              "baseline — one would fail at random on an unrelated commit. First render " +
                  std::to_string(evidence.firstByteCount) + " bytes (" + evidence.firstHash + "), second " +
                  std::to_string(evidence.secondByteCount) + " bytes (" + evidence.secondHash + "), backend " +
                  std::string(rawValue(backend)) + kUsualCauses);
  }
}

TEST_F(DeterminismCheckTest, HostsFromTheCallerAreUsedAsTheyComeAndTheirErrorsPassThrough) {
  int made = 0;
  const auto counter = std::make_shared<BodyCounter>();
  const DeterminismResult result = DeterminismCheck::verify("as the caller names it", PixelBackend::cacheDisplay, [&] {
    ++made;
    return std::make_unique<OracleHost>(counter, Size{200, 40}, 3, SettlePolicy::skipAnimations,
                                        std::make_shared<QuorbelClock>(), std::nullopt, loop);
  });
  EXPECT_EQ(made, 2);
  ASSERT_FALSE(result.isDeterministic());
  EXPECT_EQ(result.evidence()->scenarioName, "as the caller names it");

  const auto empty = [this] { return registry.entry("toggle-layout")->host(Size{0, 844}, 3, std::nullopt, loop); };
  try {
    DeterminismCheck::verify("toggle-layout", PixelBackend::cacheDisplay, empty);
    ADD_FAILURE() << "a host without area gave a result";
  } catch (const PixelCaptureError& error) {
    EXPECT_EQ(error, PixelCaptureError::emptyViewport("toggle-layout", 0, 844));
  }
}

TEST(NondeterminismEvidenceTest, TheAdviceAndTheRefusalReadTheSame) {
  const NondeterminismEvidence evidence{"demo", "a", "b", 10, 12, PixelBackend::cacheDisplay};
  const std::string advice =
      "'demo' rendered differently on two consecutive renders, so it cannot be given a pixel baseline — one would "
      "fail at random on an unrelated commit. First render 10 bytes (a), second 12 bytes (b), backend cacheDisplay" +
      kUsualCauses;
  EXPECT_EQ(evidence.advice(), advice);
  const PixelBaselineError refusal = PixelBaselineError::refused(evidence);
  EXPECT_EQ(refusal.description(), advice);
  EXPECT_EQ(refusal.evidence(), evidence);
  NondeterminismEvidence other = evidence;
  other.backend = PixelBackend::imageRenderer;
  EXPECT_FALSE(refusal == PixelBaselineError::refused(other));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::probe
