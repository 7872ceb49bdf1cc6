#include "workbench/core/motion/workbench_motion_resources.hpp"

#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "workbench/core/motion/accessibility_change_log.hpp"
#include "workbench/core/motion/workbench_acceptance_values.hpp"
#include "workbench/core/motion/workbench_motion_failure.hpp"

namespace quorbelui::workbench {
namespace {
namespace QUORBELUI_TEST_UNIT {

using foundation::JsonTree;
using HostMode = WorkbenchMotionResources::HostMode;

// A notification centre whose notifications the test posts.
class PostingCenter : public WorkbenchNotificationCenter {
 public:
  ObserverId addObserver(const std::string& name, std::function<void()> notified) override {
    observers_[++next_] = {name, std::move(notified)};
    return next_;
  }
  void removeObserver(ObserverId id) override { observers_.erase(id); }
  void post(const std::string& name) {
    for (auto& [id, observer] : observers_)
      if (observer.first == name) observer.second();
  }
  std::size_t observers() const { return observers_.size(); }

 private:
  std::map<ObserverId, std::pair<std::string, std::function<void()>>> observers_;
  ObserverId next_ = 0;
};

// A window that logs what is done to it.
class LoggingWindow : public WorkbenchMotionWindow {
 public:
  LoggingWindow(std::vector<std::string>& log, std::thread::id& closedOn) : log_(log), closedOn_(closedOn) {}
  void setContent(PageView* view) override { log_.push_back(view ? "content" : "no content"); }
  void orderOffscreen() override { log_.push_back("offscreen"); }
  void close() override {
    log_.push_back("close");
    closedOn_ = std::this_thread::get_id();
  }

 private:
  std::vector<std::string>& log_;
  std::thread::id& closedOn_;
};

class NoPage : public PageView {
 public:
  void evaluate(const std::string&, EvaluationDone) override {}
  std::optional<std::string> uri() const override { return std::nullopt; }
  bool loading() const override { return false; }
  void removeMessageHandler() override {}
};

constexpr const char* kChange = "display-options";

struct ResourcesFixture {
  foundation::MainLoop loop;
  std::shared_ptr<PostingCenter> center = std::make_shared<PostingCenter>();
  std::vector<std::string> log;
  std::thread::id closedOn;
  int received = 0;
  int windowsMade = 0;

  std::unique_ptr<WorkbenchMotionResources> make(HostMode mode) {
    return std::make_unique<WorkbenchMotionResources>(
        mode, WorkbenchMotionPublisher{center, kChange, &loop},
        [this](const WorkbenchMotionRect& frame) {
          ++windowsMade;
          log.push_back("make " + std::to_string(int(frame.width)) + "x" + std::to_string(int(frame.height)));
          return std::make_shared<LoggingWindow>(log, closedOn);
        },
        [this] { ++received; });
  }
};

TEST(WorkbenchMotionResourcesTest, AttachHostsTheViewByModeAndCloseEndsItForGood) {
  struct Case {
    HostMode mode;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {HostMode::detached, {}},
      {HostMode::invisibleWindow, {"make 1160x800", "content", "content", "no content", "close"}},
      {HostMode::offscreenWindow,
       {"make 1160x800", "content", "offscreen", "content", "offscreen", "no content", "close"}},
  };
  for (const Case& c : cases) {
    ResourcesFixture fixture;
    auto resources = fixture.make(c.mode);
    NoPage first;
    NoPage second;
    resources->attach(first, {0, 0, 1160, 800});
    EXPECT_EQ(resources->window() != nullptr, c.mode != HostMode::detached);
    resources->attach(second, {0, 0, 760, 600});
    resources->close();
    resources->close();
    resources->attach(first, {0, 0, 1160, 800});
    EXPECT_EQ(resources->window(), nullptr);
    EXPECT_EQ(fixture.log, c.log);
    EXPECT_LE(fixture.windowsMade, 1);
  }
}

TEST(WorkbenchMotionResourcesTest, NotificationsArriveInJobsOfTheirOwnAndNeverAfterClose) {
  ResourcesFixture fixture;
  auto resources = fixture.make(HostMode::detached);
  fixture.center->post(kChange);
  fixture.center->post("other");
  EXPECT_EQ(fixture.received, 0);  // never from inside the notification
  fixture.loop.runPending();
  EXPECT_EQ(fixture.received, 1);

  fixture.center->post(kChange);  // its job is still pending at close
  resources->close();
  EXPECT_EQ(fixture.center->observers(), 0u);
  fixture.loop.runPending();
  EXPECT_EQ(fixture.received, 1);
}

TEST(WorkbenchMotionResourcesTest, TokenCancelsOnceAndReleasingItKeepsTheSubscription) {
  ResourcesFixture fixture;
  int received = 0;
  WorkbenchMotionPublisher publisher{fixture.center, kChange, &fixture.loop};
  publisher.observe([&] { ++received; }).reset();
  auto token = publisher.observe([&] { ++received; });
  fixture.center->post(kChange);
  fixture.loop.runPending();
  EXPECT_EQ(received, 2);
  token->cancel();
  token->cancel();
  EXPECT_EQ(fixture.center->observers(), 1u);
}

TEST(WorkbenchMotionResourcesTest, WithCleanupRunsBodyShutdownThenCloseOnTheLoopAndRethrowsTheBodysError) {
  for (const bool bodyFails : {false, true}) {
    ResourcesFixture fixture;
    auto resources = fixture.make(HostMode::invisibleWindow);
    NoPage page;
    resources->attach(page, {0, 0, 10, 10});
    fixture.log.clear();
    std::optional<std::string> error;
    bool finished = false;
    std::jthread run([&] {
      try {
        resources->withCleanup(
            [&] {
              fixture.log.push_back("body");
              if (bodyFails) throw std::runtime_error("phase failed");
            },
            [&] { fixture.log.push_back("shutdown"); });
      } catch (const std::exception& failure) {
        error = failure.what();
      }
      fixture.loop.post([&] { finished = true; });
    });
    ASSERT_TRUE(fixture.loop.runUntil([&] { return finished; }, fixture.loop.now() + std::chrono::minutes(1)));
    EXPECT_EQ(fixture.log, (std::vector<std::string>{"body", "shutdown", "no content", "close"}));
    EXPECT_EQ(fixture.closedOn, std::this_thread::get_id());
    EXPECT_EQ(error, bodyFails ? std::optional<std::string>("phase failed") : std::nullopt);
    EXPECT_EQ(resources->window(), nullptr);
  }
}

TEST(WorkbenchMotionResourcesTest, AccessibilityChangesKeep128SamplesAndCountTheRest) {
  std::vector<JsonTree::Object> changes;
  std::int64_t dropped = 0;
  int sampled = 0;
  const auto sample = [&] { return JsonTree::Object{{"n", ++sampled}}; };
  for (int change = 1; change <= 128; ++change) recordAccessibilityChangeSample(changes, dropped, sample);
  EXPECT_EQ(changes.size(), 128u);
  EXPECT_EQ(dropped, 0);
  recordAccessibilityChangeSample(changes, dropped, sample);
  EXPECT_EQ(changes.size(), 128u);
  EXPECT_EQ(dropped, 1);
  recordAccessibilityChangeSample(changes, dropped, sample);
  EXPECT_EQ(dropped, 2);
  EXPECT_EQ(sampled, 128);
}

TEST(WorkbenchMotionValuesTest, MediaBooleanTakesOnlyAGenuineBoolean) {
  struct Case {
    const char* label;
    std::optional<JsonTree> value;
    std::optional<bool> result;
  };
  const Case cases[] = {
      {"true", JsonTree(true), true},   {"false", JsonTree(false), false}, {"the number 1", JsonTree(1), std::nullopt},
      {"the number 0", JsonTree(0), std::nullopt}, {"a text", JsonTree("true"), std::nullopt},
      {"null", JsonTree(nullptr), std::nullopt},   {"nothing", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    if (c.result) {
      EXPECT_EQ(WorkbenchAcceptanceValues::mediaBoolean(c.value), *c.result);
      continue;
    }
    try {
      WorkbenchAcceptanceValues::mediaBoolean(c.value);
      ADD_FAILURE() << "accepted";
    } catch (const WorkbenchMotionFailure& failure) {
      EXPECT_EQ(failure.stage(), WorkbenchMotionFailure::Stage::media);
      EXPECT_EQ(failure.description(),
                "motion observation media unavailable: native reduced-motion media value unavailable");
      EXPECT_FALSE(failure.evaluationError());
    }
  }
}

TEST(WorkbenchMotionValuesTest, StagesAreNamedByTheirExactRawText) {
  using Stage = WorkbenchMotionFailure::Stage;
  for (Stage stage : {Stage::media, Stage::capture, Stage::parse, Stage::serialization, Stage::write})
    EXPECT_EQ(WorkbenchMotionFailure::stageNamed(WorkbenchMotionFailure::rawText(stage)), stage);
  EXPECT_EQ(WorkbenchMotionFailure::rawText(Stage::serialization), "serialization");
  EXPECT_FALSE(WorkbenchMotionFailure::stageNamed("Media"));
  EXPECT_FALSE(WorkbenchMotionFailure::stageNamed(""));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::workbench
