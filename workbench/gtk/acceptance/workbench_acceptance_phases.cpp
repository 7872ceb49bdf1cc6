// The acceptance run's phases, in order: start and connection, project
// selection, check editing, consumer runs, a web check against the fixture
// with its running animation, cancellation, history, host recreation,
// geometry, the DOM trees and the required-phase check.

#include <string>

#include <gtk/gtk.h>
#include <sys/stat.h>

#include "platform/foundation/json_tree.hpp"
#include "workbench/core/acceptance/acceptance_page_scripts.hpp"
#include "workbench/core/acceptance/dom_tree_probe.hpp"
#include "workbench/core/motion/workbench_acceptance_values.hpp"
#include "workbench/core/motion/workbench_motion_recorder.hpp"
#include "workbench/core/motion/workbench_motion_resources.hpp"
#include "workbench/gtk/acceptance/workbench_acceptance.hpp"

namespace quorbelui::workbench {

namespace fs = std::filesystem;

namespace acceptance_phases {

using Json = foundation::JsonTree;
using Failure = WorkbenchAcceptance::Failure;

constexpr std::string_view kPageReady =
    "document.readyState === 'complete' && document.getElementById('connection-label') !== null";
constexpr std::string_view kConnected =
    "document.getElementById('connection-label').textContent === 'Engine connected' && "
    "!document.getElementById('run-checks').disabled";
constexpr std::string_view kConnectedLabel =
    "document.getElementById('connection-label').textContent === 'Engine connected'";
constexpr std::string_view kRunning = "document.getElementById('verification-stage').dataset.status === 'running'";
constexpr std::string_view kCancelled =
    "document.getElementById('verification-stage').dataset.status === 'unavailable' && "
    "!document.getElementById('run-checks').disabled";
constexpr std::string_view kThreeRows = "document.querySelectorAll('.history-row').length === 3";
constexpr std::string_view kOpenOldestRow = "document.querySelectorAll('.history-row button')[2].click()";
constexpr std::string_view kPassShown = "document.getElementById('verification-stage').dataset.status === 'pass'";
constexpr std::string_view kRemoveNegative = "document.getElementById('acceptance-negative-fixture').remove()";
constexpr std::string_view kNegativeGone = "document.getElementById('acceptance-negative-fixture') === null";
constexpr std::string_view kChecksView = "[data-view='checks']";
constexpr std::string_view kHistoryView = "[data-view='history']";
constexpr std::string_view kFixtureRequest = "fixture-request.json";
constexpr std::string_view kSavedConsumerName = "Saved consumer check";
constexpr std::string_view kNoAnimations = "[]";
constexpr std::size_t kLargestTree = 8388607;
constexpr auto kPoll = std::chrono::milliseconds(20);
constexpr auto kMotionInterval = std::chrono::milliseconds(180);
constexpr std::size_t kHistoryAfterCancel = 3;

struct Viewport {
  int width;
  int height;
};
constexpr Viewport kViewports[] = {{760, 600}, {1160, 800}};

void passCheck(WorkbenchAcceptance& run) { run.assertions += 1; }

void checkpoint(WorkbenchAcceptance& run, const std::string& name) {
  run.motionRecorder().observe(name, [&run] { return run.readMotionObservation(); });
}

// Clicks the project's button in the page and waits until the page shows it.
void selectProject(WorkbenchAcceptance& run, const fs::path& project) {
  const std::string path = WorkbenchAcceptance::javaScriptStringLiteral(project.native());
  run.evaluate("Array.from(document.querySelectorAll('.project-button')).find(e=>e.title===" + path + ").click()");
  run.waitFor("document.getElementById('project-path').textContent === " + path);
}

bool selectedIs(WorkbenchAcceptance& run, const fs::path& project) {
  const std::optional<std::string> selected = run.onGtkThread([&run] { return run.host.store->selectedProject(); });
  return selected && *selected == project.native();
}

std::optional<std::string> textResult(const std::optional<Json>& value) {
  if (value && value->isString()) return value->string();
  return std::nullopt;
}

// The history's length and its newest report's status, read in one go.
std::pair<std::size_t, std::string> historyHead(WorkbenchAcceptance& run) {
  return run.onGtkThread([&run] {
    const auto& history = run.host.store->history();
    return std::make_pair(history.size(), history.empty() ? std::string() : history.front().report.status);
  });
}

void startAndConnect(WorkbenchAcceptance& run) {
  run.waitFor(std::string(kPageReady));
  checkpoint(run, "page-ready");
  run.loadedPage = run.checkLoadedPage();
  run.waitFor(std::string(kConnected));
  if (!selectedIs(run, run.projectA)) throw Failure("wrong initial project");
  passCheck(run);
  const std::string helper = run.onGtkThread([&run] { return run.host.executable.native(); });
  run.recordPhase("connected", {{"helper", helper}});
  run.snapshot("connected");
}

void editAndSave(WorkbenchAcceptance& run) {
  selectProject(run, run.projectB);
  WorkbenchAcceptance::Dictionary webEditor = run.editCheckSources();
  selectProject(run, run.projectA);
  if (!selectedIs(run, run.projectA)) throw Failure("project selection was not persisted");
  passCheck(run);
  run.recordPhase("project-selection", {});

  run.click(std::string(kChecksView));
  run.setValue("check-0-name", std::string(kSavedConsumerName), "input");
  run.saveChecksForm();
  const std::optional<cli::ProjectChecks> checks = run.onGtkThread([&run] { return run.host.store->checks(); });
  if (!checks || checks->checks.empty() || checks->checks.front().name != kSavedConsumerName)
    throw Failure("form did not save the actual manifest");
  passCheck(run);
  run.recordPhase("edit-save", {{"web_editor", std::move(webEditor)}});
}

// Turns project A's check into a web check on the fixture, starts it and
// waits until its browser has requested the fixture.
void startFixtureRun(WorkbenchAcceptance& run) {
  run.click(std::string(kChecksView));
  run.setValue("check-0-kind", "web", "change");
  run.setValue("check-0-url", run.fixtureURL, "input");
  run.saveChecksForm();
  run.click("#run-checks");
  run.waitFor(std::string(kRunning));
  const fs::path marker = run.root / kFixtureRequest;
  for (;;) {
    struct stat status;
    if (::lstat(marker.c_str(), &status) == 0) return;
    if (WorkbenchAcceptance::Clock::now() >= run.deadline)
      throw Failure("actual browser never requested the controlled fixture");
    run.sleepFor(kPoll);
  }
}

void observeRunningMotion(WorkbenchAcceptance& run) {
  checkpoint(run, "running-before");
  const bool reduced =
      WorkbenchAcceptanceValues::mediaBoolean(run.evaluate(std::string(acceptance_scripts::reducedMotionQuery)));
  const std::optional<std::string> before = textResult(run.evaluate(std::string(acceptance_scripts::animationSampler)));
  run.snapshot("running-before");
  run.sleepFor(kMotionInterval);
  const std::optional<std::string> after = textResult(run.evaluate(std::string(acceptance_scripts::animationSampler)));
  checkpoint(run, "running-after");
  run.snapshot("running-after");
  if (reduced) {
    if (before != kNoAnimations || after != kNoAnimations)
      throw Failure("native running animation ignored reduced motion");
  } else if (!before || *before == kNoAnimations || after == before) {
    throw Failure("native running animation did not advance");
  }
  passCheck(run);
  const bool osReduced = run.onGtkThread([&run] { return run.nativeState().at("os_reduced_motion").boolean(); });
  run.recordPhase("running-motion", {{"reduced_motion", reduced},
                                     {"normal_motion_verified", !reduced},
                                     {"os_reduced_motion", osReduced},
                                     {"before", before ? Json(*before) : Json()},
                                     {"after", after.value_or("")}});
}

void cancelAndHistory(WorkbenchAcceptance& run) {
  run.click("#cancel-run");
  run.waitFor(std::string(kCancelled));
  const auto [count, status] = historyHead(run);
  if (count != kHistoryAfterCancel || status != "unavailable")
    throw Failure("cancellation did not settle into its real report");
  passCheck(run);
  run.recordPhase("cancellation", {{"status", status}});
  run.click(std::string(kHistoryView));
  run.waitFor(std::string(kThreeRows));
  run.recordPhase("history", {{"count", std::int64_t(kHistoryAfterCancel)}});
  run.snapshot("history");
}

// Shuts the first host down and builds a second one on the saved state.
void recreateHost(WorkbenchAcceptance& run) {
  run.shutdownHost();
  run.onGtkThread([&run] {
    auto store = std::make_shared<WorkbenchStore>(run.root / acceptance_texts::stateFile);
    run.host = run.buildHost(std::move(store));
    run.attachHost();
  });
  run.waitFor(std::string(kPageReady));
  checkpoint(run, "recreated-page-ready");
  if (run.checkLoadedPage() != run.loadedPage) throw Failure("host recreation changed the packaged page");
  passCheck(run);
  run.waitFor(std::string(kConnectedLabel));
  if (historyHead(run).first != kHistoryAfterCancel || !selectedIs(run, run.projectA))
    throw Failure("host recreation lost persisted history or project");
  passCheck(run);
  run.click(std::string(kHistoryView));
  run.waitFor(std::string(kThreeRows));
  run.recordPhase("reload", {{"count", std::int64_t(kHistoryAfterCancel)}});
  run.evaluate(std::string(kOpenOldestRow));
  run.waitFor(std::string(kPassShown));
}

// Sets the web view's size in points; a window holding it follows.
void resizeView(WorkbenchAcceptance& run, Viewport viewport) {
  run.onGtkThread([&run, viewport] {
    GtkWidget* widget = run.host.view->widget();
    gtk_widget_set_size_request(widget, viewport.width, viewport.height);
    GtkWidget* toplevel = gtk_widget_get_toplevel(widget);
    if (!GTK_IS_WINDOW(toplevel)) return;
    // A window keeps at least its default size; both follow the viewport.
    gtk_window_set_default_size(GTK_WINDOW(toplevel), viewport.width, viewport.height);
    gtk_window_resize(GTK_WINDOW(toplevel), viewport.width, viewport.height);
  });
}

void measureGeometry(WorkbenchAcceptance& run) {
  Json::Array measurements;
  for (const Viewport viewport : kViewports) {
    resizeView(run, viewport);
    run.waitFor("innerWidth === " + std::to_string(viewport.width) +
                " && innerHeight === " + std::to_string(viewport.height));
    const std::string text = textResult(run.evaluate(std::string(acceptance_scripts::geometryProbe))).value_or("");
    const Json measured = Json::parse(text);
    if (!measured.isObject()) throw Failure("DOM measurements absent");
    const Json* overflow = measured.find("horizontal_overflow");
    if (!overflow || !overflow->isBool() || overflow->boolean()) throw Failure("workbench has horizontal overflow");
    passCheck(run);
    measurements.push_back(measured);
    if (viewport.width == 760) run.snapshot("compact");
  }
  run.recordPhase("geometry", {{"viewports", std::move(measurements)}});
  run.snapshot("final");
}

std::string observedTree(WorkbenchAcceptance& run, std::string_view failure) {
  const std::optional<std::string> tree = textResult(run.evaluate(std::string(domTreeProbeScript())));
  if (!tree || tree->empty() || tree->size() > kLargestTree) throw Failure(failure);
  return *tree;
}

void writeTrees(WorkbenchAcceptance& run) {
  const std::string finalTree = observedTree(run, "observed DOM tree absent or oversized");
  run.onGtkThread([&run, &finalTree] { run.writeArtifact(finalTree, "final-tree.json"); });
  run.evaluate(std::string(acceptance_scripts::negativeFixture));
  const std::string negativeTree = observedTree(run, "observed negative-control DOM tree absent or oversized");
  run.onGtkThread([&run, &negativeTree] { run.writeArtifact(negativeTree, "negative-tree.json"); });
  run.evaluate(std::string(kRemoveNegative));
  run.waitFor(std::string(kNegativeGone));
}

void checkRequiredPhases(WorkbenchAcceptance& run) {
  bool complete = run.phases.size() == acceptance_texts::requiredPhaseIds.size();
  for (std::size_t i = 0; complete && i < run.phases.size(); ++i) {
    auto id = run.phases[i].find("id");
    complete = id != run.phases[i].end() && id->second.isString() &&
               id->second.string() == acceptance_texts::requiredPhaseIds[i];
  }
  if (!complete) throw Failure("required workflow phase missing");
  passCheck(run);
}

}  // namespace acceptance_phases

using namespace acceptance_phases;

void WorkbenchAcceptance::runPhases() {
  startAndConnect(*this);
  editAndSave(*this);
  runConsumer("consumer-settings", "pass", 1);
  runConsumer("consumer-fault", "fail", 2);
  startFixtureRun(*this);
  observeRunningMotion(*this);
  cancelAndHistory(*this);
  recreateHost(*this);
  measureGeometry(*this);
  writeTrees(*this);
  checkRequiredPhases(*this);
}

}  // namespace quorbelui::workbench
