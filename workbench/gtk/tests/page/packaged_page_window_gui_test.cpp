// The packaged page in a shown window on the real bridge, a store on disk and
// a project whose one check loads a loopback page held open: how it fits the
// window at both sizes with a full history and a long report, and what it
// shows and animates while a run runs, with and without reduced motion.

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/foundation/file_io.hpp"
#include "platform/foundation/json_tree.hpp"
#include "platform/foundation/json_writer.hpp"
#include "testing/build_paths.hpp"
#include "testing/loopback_http_server.hpp"
#include "testing/temporary_folder.hpp"
#include "web/rules/web_tree_judge.hpp"
#include "workbench/core/acceptance/dom_tree_probe.hpp"
#include "workbench/gtk/host/main_loop_source.hpp"
#include "workbench/gtk/host/workbench_host.hpp"
#include "workbench/gtk/tests/gui_test_support.hpp"

namespace quorbelui::workbench {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;
using gui_test::runUntil;

constexpr int kFindings = 100;

// A failed report of four checks citing `findings` findings in all; with
// `treeNodes`, its first quorbel also carries a tree of that many nodes,
// which the page must not show.
cli::ProjectCheckReport reportWith(int findings, int treeNodes) {
  std::vector<cli::ProjectCheckReport::Entry> entries;
  for (int check = 0; check < 4; ++check) {
    std::vector<Finding> cited;
    for (int i = check; i < findings; i += 4)
      cited.push_back(Finding{"tap-target", Finding::Severity::error, "node-" + std::to_string(i),
                              "Control " + std::to_string(i) + " is smaller than the smallest tap target.",
                              std::nullopt});
    std::optional<SemanticNode> tree;
    if (check == 0 && treeNodes > 0) {
      SemanticNode root;
      root.id = "root";
      for (int i = 1; i < treeNodes; ++i) {
        SemanticNode child;
        child.id = "leaf-" + std::to_string(i);
        root.children.push_back(std::move(child));
      }
      tree = std::move(root);
    }
    Quorbel quorbel("scenario-" + std::to_string(check), std::move(cited), std::chrono::system_clock::now(),
                    std::move(tree));
    entries.push_back({"check " + std::to_string(check), "fail", std::move(quorbel), std::nullopt});
  }
  return cli::ProjectCheckReport(std::move(entries));
}

class PackagedPageWindowGui : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gui_test::startGtk());
    // The run's sessions read the browser from the process environment.
    setenv("QUORBELUI_WEB_BROWSER", gui_test::testBrowser().c_str(), 1);
    setAnimations(true);
    fs::create_directories(folder_ / "runs");
    heldURL_ = gui_test::holdOneCheck(server_, project_);
    store_ = std::make_shared<WorkbenchStore>(folder_ / "state/state.json");
    store_->addProject(project_);
    store_->markSetupCompleted(true);
  }

  // Builds the host on the store as it is now and shows it in a window.
  void open() {
    WorkbenchHost::Options options;
    options.bundle = gui_test::packagedBundle();
    options.executable = folder_ / "quorbelui";
    options.temporaryDirectory = folder_ / "runs";
    host_ = WorkbenchHost::init(store_, 1160, 800, std::move(options));
    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_container_add(GTK_CONTAINER(window_), host_->view->widget());
    gtk_widget_show_all(window_);
    // Null-safe: the first evaluations may still see the blank document.
    waitFor("document.getElementById('connection-label')?.textContent === 'Engine connected'");
  }

  void TearDown() override {
    if (window_) gtk_widget_destroy(window_);
    setAnimations(true);
  }

  // WebKitGTK answers the reduced-motion query from this GTK setting.
  static void setAnimations(bool enabled) {
    g_object_set(gtk_settings_get_default(), "gtk-enable-animations", enabled ? TRUE : FALSE, nullptr);
  }

  std::string valueOf(const std::string& script) { return gui_test::pageValue(*host_->view, script); }
  void waitFor(const std::string& condition) {
    ASSERT_TRUE(runUntil([&] { return valueOf(condition) == "true"; })) << condition;
  }
  void resize(int width, int height) {
    gtk_widget_set_size_request(host_->view->widget(), width, height);
    gtk_window_resize(GTK_WINDOW(window_), width, height);
    waitFor("innerWidth === " + std::to_string(width) + " && innerHeight === " + std::to_string(height));
  }
  void showView(const std::string& view) {
    valueOf("document.querySelector(\"[data-view='" + view + "']\").click(); 0");
  }

  quorbelui::testing::TemporaryFolder folder_{"quorbelui-page-window"};
  fs::path project_ = folder_ / "project";
  quorbelui::testing::LoopbackHttpServer server_;
  std::string heldURL_;
  std::shared_ptr<WorkbenchStore> store_;
  std::optional<WorkbenchHost> host_;
  GtkWidget* window_ = nullptr;
  MainLoopSource loopSource_;
};

// What overflows the viewport: the document or the scrolling main area wider
// than their room, or any shown element reaching out of the viewport sideways;
// and any transformed scroll container.
constexpr const char* kOverflow = R"((() => {
  const main = document.querySelector('main');
  const out = Array.from(document.querySelectorAll('body *')).filter(e => {
    if (!e.getClientRects().length) return false;
    const r = e.getBoundingClientRect();
    return r.width > 0 && (r.left < -1 || r.right > innerWidth + 1);
  }).slice(0, 5).map(e => e.id || e.className || e.tagName);
  if (document.documentElement.scrollWidth > innerWidth + 1) out.push('document width');
  if (document.documentElement.scrollHeight > innerHeight + 1) out.push('document height');
  if (main.scrollWidth > main.clientWidth + 1) out.push('main width');
  // A scroll container is never transformed: its geometry stays measurable.
  for (const e of document.querySelectorAll('*')) {
    const style = getComputedStyle(e);
    if (/auto|scroll/.test(style.overflowX + style.overflowY) && style.transform !== 'none') out.push('transformed ' + e.tagName);
  }
  return out;
})())";

// The nodes under the body, white space and comments included, and the
// deepest depth (the body at 1): what a DOM walk from the body enters.
constexpr const char* kNodesAndDepth = R"((() => {
  let nodes = 0, depth = 0;
  const walk = (node, d) => {
    nodes += 1;
    depth = Math.max(depth, d);
    for (const child of node.childNodes) walk(child, d + 1);
  };
  walk(document.body, 1);
  return [nodes, depth];
})())";

TEST_F(PackagedPageWindowGui, fullHistoryAndLongReportFitBothSizesWithinTheNodeBudget) {
  // Twenty runs saved, the oldest (the last row) citing a hundred findings.
  store_->record(reportWith(kFindings, 12000), store_->projects().at(0).path);
  for (int run = 1; run < int(WorkbenchStore::historyLimit); ++run)
    store_->record(reportWith(1, 0), store_->projects().at(0).path);
  open();
  showView("history");
  waitFor("document.querySelectorAll('.history-row').length === 20");
  valueOf("document.querySelectorAll('.history-row button')[19].click(); 0");
  waitFor("document.querySelectorAll('.finding-node').length === " + std::to_string(kFindings));
  EXPECT_EQ(valueOf("document.getElementById('verification-stage').dataset.status"), "\"fail\"");

  const auto [nodes, depth] = [&] {
    const std::string pair = valueOf(kNodesAndDepth);
    int n = 0, d = 0;
    EXPECT_EQ(std::sscanf(pair.c_str(), "[%d,%d]", &n, &d), 2) << pair;
    return std::pair{n, d};
  }();
  EXPECT_LE(nodes, 10000);
  EXPECT_LE(depth, 100);

  for (auto [width, height] : {std::pair{760, 600}, std::pair{1160, 800}}) {
    resize(width, height);
    for (const char* view : {"overview", "checks", "history", "export", "flows", "setup"}) {
      SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + " " + view);
      showView(view);
      EXPECT_EQ(valueOf("Array.from(document.querySelectorAll('main > .view')).filter(v => v.getClientRects().length)"
                        ".map(v => v.id)"),
                std::string("[\"view-") + view + "\"]");
      EXPECT_EQ(valueOf(kOverflow), "[]");
    }
  }
}

// The animations of the page as names, play states and whether any holds its
// end state: what runs while a run runs.
constexpr const char* kAnimations =
    "JSON.stringify(document.getAnimations().map(a => [a.animationName || a.transitionProperty, a.playState,"
    " a.effect.getComputedTiming().fill]))";
constexpr const char* kStageAndControls =
    "[document.getElementById('verification-stage').dataset.status, document.getElementById('run-checks').disabled,"
    " document.getElementById('cancel-run').disabled, document.getElementById('report').textContent]";

TEST_F(PackagedPageWindowGui, aRunShowsRunningAnimatesTheLensAndFollowsReducedMotion) {
  open();
  // An edit re-renders at once: the web fields exist in the same turn.
  showView("checks");
  EXPECT_EQ(
      valueOf("{const e = document.getElementById('check-0-name'); e.value = 'Renamed';"
              " e.dispatchEvent(new Event('input', {bubbles: true}));}"
              " document.getElementById('check-0-name').value + '|' + document.getElementById('check-0-url').value"),
      "\"Renamed|" + heldURL_ + "\"");
  showView("overview");
  EXPECT_EQ(valueOf("JSON.stringify(document.getAnimations())"), "\"[]\"");

  // One run under reduced motion, one with motion: the setting is read as a
  // run starts.
  for (bool animated : {false, true}) {
    SCOPED_TRACE(animated ? "motion" : "reduced motion");
    setAnimations(animated);
    waitFor(std::string("matchMedia('(prefers-reduced-motion: reduce)').matches === ") + (animated ? "false" : "true"));
    // The click answers at once: the stage reads running, the run button is
    // off and the report of the run before is gone.
    EXPECT_EQ(valueOf("document.getElementById('run-checks').click(); " + std::string(kStageAndControls)),
              R"(["running",true,false,"No report yet"])");
    ASSERT_TRUE(runUntil([&] { return server_.heldRequestCount() == 1; }));
    EXPECT_EQ(valueOf(kStageAndControls), R"(["running",true,false,"No report yet"])");
    if (animated) {
      // The lens moves, holds no end state, and its clocks advance.
      EXPECT_EQ(valueOf(kAnimations),
                R"("[[\"lens-spin\",\"running\",\"none\"],[\"lens-breathe\",\"running\",\"none\"],)"
                R"([\"lens-pulse\",\"running\",\"none\"],[\"lens-glint\",\"running\",\"none\"]]")");
      const std::string first = valueOf("document.getAnimations()[0]?.currentTime");
      waitFor("document.getAnimations()[0]?.currentTime > " + first);
    } else {
      EXPECT_EQ(valueOf("JSON.stringify(document.getAnimations())"), "\"[]\"");
    }
    valueOf("document.getElementById('cancel-run').click(); 0");
    waitFor(
        "document.getElementById('verification-stage').dataset.status === 'unavailable' &&"
        " !document.getElementById('run-checks').disabled");
    EXPECT_EQ(valueOf("JSON.stringify(document.getAnimations())"), "\"[]\"");
  }
  EXPECT_EQ(store_->history().size(), 2u);
}

// The findings of the web judge on the page's tree as the acceptance run
// probes it, one "rule: message" each.
std::vector<std::string> judged(PageView& view) {
  PageEvaluation outcome = gui_test::evaluateNow(view, std::string(domTreeProbeScript()));
  EXPECT_TRUE(outcome.succeeded()) << outcome.exception.value_or("");
  if (!outcome.succeeded() || !outcome.value.json) return {"no tree"};
  const std::string tree = foundation::JsonTree::parse("[" + *outcome.value.json + "]").array().at(0).string();
  std::vector<std::string> findings;
  for (const Finding& finding : web::WebTreeJudge::judge(tree, "workbench-page").findings)
    findings.push_back(finding.rule + ": " + finding.message);
  return findings;
}

TEST_F(PackagedPageWindowGui, aReportAHistoryRowTheSetUpAndAFlowShowWhatIsTheirsWholeAndOnce) {
  store_->record(cli::ProjectCheckReport("unavailable", {}, "No browser could start."), store_->projects().at(0).path);
  open();
  valueOf("window.quorbelui.receive({type: 'result', report: {status: 'pass', checks: [{name: 'Home', status: 'pass'}]}});"
          " 0");
  // The stage names the report's status; nothing else repeats it.
  EXPECT_EQ(valueOf("Array.from(document.querySelectorAll('body *'))"
                    ".filter(e => e.getClientRects().length && e.textContent.trim() === 'Report: pass').length"),
            "1");
  for (auto [width, height] : {std::pair{760, 600}, std::pair{1160, 800}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    resize(width, height);
    showView("overview");
    EXPECT_EQ(judged(*host_->view), std::vector<std::string>{});
    showView("history");
    EXPECT_EQ(valueOf("Array.from(document.querySelectorAll('.history-status'))"
                      ".filter(s => s.scrollWidth > s.clientWidth).map(s => s.textContent)"),
              "[]");
  }

  // Agents that were not detected may be chosen too.
  valueOf("window.quorbelui.receive({type: 'setup', status: {cliInstalled: false, cliInstallDir: '~/.local/bin',"
          " pathConfigured: false, runningFromDiskImage: false, setupCompleted: false, agents: ["
          "{id: 'claude', name: 'Claude Code', detected: false, configured: false},"
          "{id: 'kimi', name: 'Kimi CLI', detected: true, configured: false}]}}); 0");
  EXPECT_EQ(valueOf("Array.from(document.querySelectorAll('#setup-agents input')).map(b => [b.value, b.disabled, b.checked])"),
            R"([["claude",false,false],["kimi",false,true]])");

  // A new recording takes the trace of the flow before away at once.
  showView("flows");
  valueOf("window.quorbelui.receive({type: 'flowTrace', trace: {name: 'earlier', status: 'pass', steps: []}}); 0");
  EXPECT_EQ(valueOf("document.getElementById('record-name').value = 'next';"
                    " document.getElementById('flow-record-form').requestSubmit();"
                    " [document.getElementById('flow-status').textContent, document.getElementById('flow-trace').textContent]"),
            R"(["Recording the flow…",""])");
  // The recorded flow has run (or could not): nothing is left going.
  waitFor("['Flow finished.', ''].includes(document.getElementById('flow-status').textContent)");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::workbench
