#include <future>

#include <gtest/gtest.h>

#include "platform/foundation/digest.hpp"
#include "platform/foundation/file_io.hpp"
#include "platform/foundation/png_codec.hpp"
#include "testing/temporary_folder.hpp"
#include "workbench/core/acceptance/acceptance_page_scripts.hpp"
#include "workbench/core/motion/workbench_motion_resources.hpp"
#include "workbench/gtk/acceptance/gtk_motion_window.hpp"
#include "workbench/gtk/acceptance/gtk_settings_notifications.hpp"
#include "workbench/gtk/acceptance/workbench_acceptance.hpp"
#include "workbench/gtk/host/main_loop_source.hpp"
#include "workbench/gtk/tests/gui_test_support.hpp"

namespace quorbelui::workbench {

// Run objects on a host of the test's own, without a configuration.
struct WorkbenchAcceptanceTestAccess {
  static std::unique_ptr<WorkbenchAcceptance> make() { return std::unique_ptr<WorkbenchAcceptance>(new WorkbenchAcceptance()); }
};

namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;
using foundation::JsonTree;
using Failure = WorkbenchAcceptance::Failure;

// A page with a running CSS animation, a field and a late flag.
constexpr const char* kPage = R"(<!doctype html><html><head><meta charset="utf-8"><style>
@keyframes spin { from { transform: rotate(0deg) } to { transform: rotate(360deg) } }
.lens-core { width: 40px; height: 40px; background: #36c; animation: spin 2s linear infinite; }
@media (prefers-reduced-motion: reduce) { .lens-core { animation: none; } }
</style></head><body>
<div id="verification-stage" data-status="running"></div>
<div class="lens-core"></div>
<textarea id="name"></textarea><button id="press" onclick="window.pressed = (window.pressed || 0) + 1">Press</button>
<script>
window.quorbelui = { receive() {} };
document.getElementById('name').addEventListener('input', e => { window.seen = e.target.value; });
setTimeout(() => { window.late = true; }, 100);
</script></body></html>)";

class AcceptancePageGui : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gui_test::startGtk());
    fs::create_directory(folder_ / "root");
    fs::permissions(folder_ / "root", fs::perms::owner_all);
  }

  // A run object in the given host mode whose host has loaded the page.
  std::unique_ptr<WorkbenchAcceptance> openRun(const std::string& motionHost) {
    WorkbenchHost::Options options = gui_test::pageBundleOptions(folder_.path(), kPage);
    auto run = WorkbenchAcceptanceTestAccess::make();
    run->root = folder_ / "root";
    run->motionHost = motionHost;
    run->deadline = WorkbenchAcceptance::Clock::now() + std::chrono::minutes(1);
    run->host = gui_test::openHost(std::make_shared<WorkbenchStore>(folder_ / "state.json"), std::move(options));
    run->attachHost();
    return run;
  }

  // Runs `steps` on a thread of its own, as the run thread does, while this
  // thread serves the GTK side.
  void offGtkThread(const std::function<void()>& steps) {
    std::future<void> done = std::async(std::launch::async, steps);
    ASSERT_TRUE(gui_test::runUntil([&] { return done.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    done.get();
  }

  template <class Step>
  std::string failureOf(Step step) {
    try {
      step();
    } catch (const std::exception& error) {
      return error.what();
    }
    return "no failure";
  }

  quorbelui::testing::TemporaryFolder folder_{"acceptance-page"};
  MainLoopSource loopSource_;
};

TEST_F(AcceptancePageGui, OperationsKeepPageTypesWaitOnTheDeadlineAndCaptureOnce) {
  auto run = openRun("detached");
  offGtkThread([&] {
    struct Case {
      const char* script;
      std::optional<JsonTree> value;
    };
    const Case cases[] = {
        {"true", JsonTree(true)}, {"1", JsonTree(1)},          {"'1'", JsonTree("1")},
        {"null", JsonTree()},     {"undefined", std::nullopt}, {"({a:[false]})", JsonTree::parse(R"({"a":[false]})")},
    };
    for (const Case& c : cases) EXPECT_EQ(run->evaluate(c.script), c.value) << c.script;
    EXPECT_NE(failureOf([&] { run->evaluate("document.getElementById('none').click()"); }), "no failure");

    const std::int64_t before = run->assertions;
    run->waitFor("window.late === true");
    EXPECT_EQ(run->assertions, before + 1);
    const std::string tricky = "say \"hi\" \\ back/slash\nnext </script>";
    run->setValue("name", tricky, "input");
    EXPECT_EQ(run->evaluate("window.seen"), JsonTree(tricky));
    run->click("#press");
    EXPECT_EQ(run->evaluate("window.pressed"), JsonTree(1));

    const JsonTree first = JsonTree::parse(run->readMotionObservation()->string());
    EXPECT_EQ(first.find("stage")->string(), "running");
    EXPECT_EQ(*first.find("reduced"), JsonTree(false));
    ASSERT_EQ(first.find("animations")->array().size(), 1u);
    EXPECT_EQ(*first.find("animations")->array()[0].find("name"), JsonTree("spin"));
    EXPECT_TRUE(first.find("transforms")->array()[0].find("transform")->isNull());  // no .lens-body
    run->evaluate(R"(const o = window.__quorbelMotionObservation;
        for (let i = 0; i < 130; i++)
          o.reduce.dispatchEvent(new MediaQueryListEvent('change', {media: o.reduce.media, matches: i % 2 === 0}));)");
    const JsonTree second = JsonTree::parse(run->readMotionObservation()->string());
    EXPECT_EQ(*second.find("document_id"), *first.find("document_id"));
    EXPECT_GT(second.find("at")->number(), first.find("at")->number());
    EXPECT_EQ(*second.find("animations")->array()[0].find("id"), JsonTree(1));
    EXPECT_EQ(second.find("changes")->array().size(), 128u);
    EXPECT_EQ(*second.find("changes_dropped"), JsonTree(2));

    run->evaluate(std::string(acceptance_scripts::negativeFixture));
    EXPECT_EQ(run->evaluate("['acceptance-negative-a', 'acceptance-negative-b'].map(id => {"
                            "const r = document.getElementById(id).getBoundingClientRect();"
                            "return [r.x, r.width, document.getElementById(id).textContent]; })"),
              JsonTree::parse(R"([[600, 100, "acceptance-negative-a"], [640, 100, "acceptance-negative-b"]])"));

    run->snapshot("connected");
    EXPECT_EQ(failureOf([&] { run->snapshot("connected"); }), "refusing to overwrite acceptance artifact");
    EXPECT_EQ(failureOf([&] { run->checkLoadedPage(); }), "loaded page is outside the packaged resource bundle");
    EXPECT_EQ(run->assertions, before + 1);

    // A missing element fails at once; a text "true" polls until the deadline.
    run->deadline = WorkbenchAcceptance::Clock::now() + std::chrono::milliseconds(300);
    EXPECT_NE(failureOf([&] { run->waitFor("document.getElementById('none').value"); }).find("null"),
              std::string::npos);
    const std::string longCondition = "'true' || '" + std::string(150, 'x') + "'";
    EXPECT_EQ(failureOf([&] { run->waitFor(longCondition); }),
              "observed state did not arrive: " + longCondition.substr(0, 120));
    EXPECT_EQ(failureOf([&] { run->evaluate("window.touched = true"); }), "acceptance deadline exceeded");

    std::stop_source stop;
    run->stop = stop.get_token();
    run->deadline = WorkbenchAcceptance::Clock::now() + std::chrono::minutes(1);
    stop.request_stop();
    EXPECT_EQ(failureOf([&] { run->evaluate("window.touched = true"); }), "acceptance run cancelled");
    EXPECT_EQ(failureOf([&] { run->snapshot("cancelled"); }), "acceptance run cancelled");
  });
  EXPECT_EQ(gui_test::pageValue(*run->host.view, "window.touched === undefined"), "true");

  ASSERT_EQ(run->snapshots.size(), 1u);
  const JsonTree record(run->snapshots[0]);
  const std::string png = foundation::readFile(folder_ / "root/connected.png");
  EXPECT_EQ(fs::status(folder_ / "root/connected.png").permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(record.find("path")->string(), "connected.png");
  EXPECT_EQ(record.find("sha256")->string(), foundation::sha256Hex(png));
  const auto size = foundation::pngHeaderSize(png);
  ASSERT_TRUE(size);
  EXPECT_EQ(record.find("width")->number(), size->width);
  EXPECT_EQ(record.find("height")->number(), size->height);
  EXPECT_EQ(*record.find("viewport"), JsonTree::parse(R"({"width":800,"height":600})"));
}

TEST_F(AcceptancePageGui, EachHostModeKeepsThePageAnimatingAndCountsItsWindow) {
  // What any tooltip shown earlier in the process leaves behind: the
  // toolkit's tooltip window, which is no window of the run.
  GtkWidget* tooltip = gtk_window_new(GTK_WINDOW_POPUP);
  gtk_window_set_type_hint(GTK_WINDOW(tooltip), GDK_WINDOW_TYPE_HINT_TOOLTIP);
  struct Case {
    const char* mode;
    bool hasWindow;
    bool windowVisible;
  };
  for (const Case& c : {Case{"detached", false, false}, Case{"invisible-window", true, false},
                        Case{"offscreen-window", true, true}}) {
    SCOPED_TRACE(c.mode);
    auto run = openRun(c.mode);
    // The animation runs, and the snapshots show it moving. A loaded machine
    // may paint a frame late, so a few later snapshots may follow the first.
    constexpr int kSnapshotsAfter = 5;
    offGtkThread([&] {
      run->snapshot("before");
      for (int attempt = 0; attempt < kSnapshotsAfter; ++attempt) {
        const double start = run->evaluate("document.getAnimations()[0].currentTime")->number();
        run->waitFor("document.getAnimations()[0].currentTime > " + std::to_string(start + 100));
        run->snapshot("after-" + std::to_string(attempt));
        if (run->snapshots.back().at("sha256") != run->snapshots.front().at("sha256")) break;
      }
    });
    ASSERT_GE(run->snapshots.size(), 2u);
    EXPECT_NE(run->snapshots.front().at("sha256"), run->snapshots.back().at("sha256"));
    fs::remove(folder_ / "root/before.png");
    for (int attempt = 0; attempt < kSnapshotsAfter; ++attempt)
      fs::remove(folder_ / ("root/after-" + std::to_string(attempt) + ".png"));

    const JsonTree state(run->nativeState());
    EXPECT_EQ(state.object().size(), 9u);
    EXPECT_EQ(*state.find("frontmost_pid"), JsonTree(-1));
    EXPECT_EQ(*state.find("visible_windows"), JsonTree(0));
    EXPECT_EQ(*state.find("view_has_window"), JsonTree(c.hasWindow));
    EXPECT_EQ(*state.find("view_window_visible"), JsonTree(c.windowVisible));
    EXPECT_EQ(*state.find("view_window_key"), JsonTree(false));
    auto* window = dynamic_cast<GtkMotionWindow*>(run->motionResources().window().get());
    EXPECT_EQ(window != nullptr, c.hasWindow);
    if (c.windowVisible) {
      int x = 0;
      int y = 0;
      gtk_window_get_position(GTK_WINDOW(window->widget()), &x, &y);
      EXPECT_EQ(x, -30000);
      EXPECT_EQ(y, -30000);
      EXPECT_EQ(gtk_widget_get_opacity(window->widget()), 0);
      EXPECT_FALSE(gtk_window_get_accept_focus(GTK_WINDOW(window->widget())));
      EXPECT_EQ(run->applicationWindows(true).size(), 1u);
    }
    run->motionResources().close();
    EXPECT_TRUE(run->applicationWindows(true).empty());
    offGtkThread([&] { run->shutdownHost(); });
  }
  gtk_widget_destroy(tooltip);
}

TEST(AcceptanceHostModeTest, OnlyTheExactModeTextsChooseAWindow) {
  ASSERT_TRUE(gui_test::startGtk());
  using HostMode = WorkbenchMotionResources::HostMode;
  const std::pair<const char*, HostMode> cases[] = {
      {"detached", HostMode::detached},
      {"invisible-window", HostMode::invisibleWindow},
      {"offscreen-window", HostMode::offscreenWindow},
      {"Offscreen-Window", HostMode::detached},
      {"offscreen-window ", HostMode::detached},
  };
  for (const auto& [text, mode] : cases) {
    auto run = WorkbenchAcceptanceTestAccess::make();
    run->motionHost = text;
    EXPECT_EQ(run->motionResources().mode(), mode) << text;
    run->motionResources().close();
  }
}

TEST_F(AcceptancePageGui, TheReduceMotionSettingIsSampledAndFollowedByTheMediaQuery) {
  auto run = openRun("detached");
  GtkSettings* settings = gtk_settings_get_default();
  g_object_set(settings, kReduceMotionSetting, FALSE, nullptr);
  ASSERT_TRUE(gui_test::runUntil([&] { return run->accessibilityChanges.size() == 1; }));
  EXPECT_EQ(*JsonTree(run->accessibilityChanges[0]).find("os_reduced_motion"), JsonTree(true));
  EXPECT_EQ(gui_test::pageValue(*run->host.view, std::string(acceptance_scripts::reducedMotionQuery)), "true");
  EXPECT_EQ(gui_test::pageValue(*run->host.view, "crypto.randomUUID().length"), "36");

  g_object_set(settings, kReduceMotionSetting, TRUE, nullptr);
  ASSERT_TRUE(gui_test::runUntil([&] { return run->accessibilityChanges.size() == 2; }));
  EXPECT_EQ(gui_test::pageValue(*run->host.view, std::string(acceptance_scripts::reducedMotionQuery)), "false");
  run->motionResources().close();
  g_object_set(settings, kReduceMotionSetting, FALSE, nullptr);
  g_object_set(settings, kReduceMotionSetting, TRUE, nullptr);
  gui_test::pageValue(*run->host.view, "0");  // lets posted deliveries run
  EXPECT_EQ(run->accessibilityChanges.size(), 2u);
}

TEST_F(AcceptancePageGui, TheReportHasItsSeventeenSortedKeysAndNeverReplacesAFile) {
  auto run = openRun("detached");
  const fs::path root = folder_ / "root";
  foundation::writeFileAtomically(root / "state.json", "{\"projects\":[]}");
  run->runID = "7c9e6679-7425-40de-944b-e07fc1f90ae7";
  run->assertions = 3;
  run->recordPhase("connected", {{"helper", "/bin/quorbelui"}});
  run->writeReport("pass", std::nullopt);

  const std::string text = foundation::readFile(root / "native-report.json");
  EXPECT_TRUE(text.starts_with("{\n  \"assertions\": 3,")) << text.substr(0, 40);
  EXPECT_TRUE(text.ends_with("\"status\": \"pass\"\n}")) << "sorted keys and no final line feed";
  EXPECT_EQ(fs::status(root / "native-report.json").permissions() & fs::perms::all, fs::perms(0600));
  const JsonTree report = JsonTree::parse(text);
  EXPECT_EQ(report.object().size(), 17u);
  EXPECT_EQ(report.find("motion_diagnostics")->object().size(), 11u);
  EXPECT_EQ(report.find("motion_diagnostics")->find("final_native")->object().size(), 9u);
  EXPECT_EQ(*report.find("error"), JsonTree(""));
  EXPECT_EQ(*report.find("history")->find("sha256"), JsonTree(foundation::sha256Hex("{\"projects\":[]}")));
  EXPECT_EQ(*report.find("final_tree")->find("sha256"), JsonTree(""));
  EXPECT_EQ(*report.find("cleanup"),
            JsonTree(JsonTree::Object{{"bridge_shutdown_awaited", true}, {"visible_windows", 0}}));
  EXPECT_EQ(report.find("phases")->array().size(), 1u);
  EXPECT_EQ(report.find("required_phase_ids")->array().size(), 10u);

  // A report already there stays as it is: the "unavailable" one is refused.
  EXPECT_EQ(failureOf([&] { run->writeReport("unavailable", "later"); }), "refusing to overwrite acceptance artifact");
  EXPECT_EQ(foundation::readFile(root / "native-report.json"), text);
  offGtkThread([&] { run->shutdownHost(); });
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::workbench
