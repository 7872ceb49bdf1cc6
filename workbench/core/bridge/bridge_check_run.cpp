// Check runs: one at a time, on a worker thread whose stop token is the
// cancel; progress and the outcome come back to the GUI thread, which does
// all store, bridge and view work.

#include <sys/stat.h>

#include <system_error>

#include "platform/foundation/file_io.hpp"
#include "platform/foundation/main_loop.hpp"
#include "platform/foundation/random_id.hpp"
#include "web/session/web_session_manager.hpp"
#include "web/session/web_standard_hooks.hpp"
#include "workbench/core/bridge/workbench_bridge.hpp"

namespace quorbelui::workbench {

namespace fs = std::filesystem;

namespace {

namespace check_run_texts {
constexpr std::string_view kChooseDuringRun = "Wait for the current run or cancel it first.";
constexpr std::string_view kAlreadyActive = "A verification run is already active.";
constexpr std::string_view kNoProject = "Add a project before running checks.";
constexpr std::string_view kHistoryNotSaved = "The result could not be saved to history.";
constexpr std::string_view kBrowserNotClosed = "A browser could not finish closing. Its profile remains reserved.";
constexpr std::string_view kProfilePrefix = "quorbelui-workbench-";
constexpr std::string_view kAddProjectLabel = "Add project";
}  // namespace check_run_texts
using namespace check_run_texts;

// On the GUI thread, when the bridge is still there.
void onBridge(const std::weak_ptr<WorkbenchBridge>& weak, std::function<void(WorkbenchBridge&)> job) {
  foundation::MainLoop::main().post([weak, job = std::move(job)] {
    if (auto bridge = weak.lock()) job(*bridge);
  });
}

// Closes every browser of the run; false when one could not finish closing
// or the closing failed.
bool closeSessions(web::WebSessionManager& sessions) {
  try {
    return sessions.closeAll().empty();
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

struct WorkbenchBridge::CheckRun {
  std::string project;
  fs::path profileRoot;
  std::shared_ptr<web::WebSessionManager> sessions;
  // Closes the sessions beside the run after a cancel.
  std::jthread closer;
  std::jthread worker;
};

void WorkbenchBridge::chooseProject() {
  if (running()) return sendError(kChooseDuringRun);
  if (!desktop_) return;
  std::weak_ptr<WorkbenchBridge> weak = weak_from_this();
  desktop_->chooseFolder(std::string(kAddProjectLabel), [weak](std::optional<fs::path> folder) {
    if (auto bridge = weak.lock()) bridge->addChosenFolder(folder);
  });
}

void WorkbenchBridge::runChecks(bool matrix) {
  if (running()) return sendError(kAlreadyActive);
  if (!store_->selectedProject()) return sendError(kNoProject);
  auto run = std::make_shared<CheckRun>();
  run->project = *store_->selectedProject();
  run->profileRoot = temporaryDirectory_ / (std::string(kProfilePrefix) + foundation::randomUuid());
  run->sessions = std::make_shared<web::WebSessionManager>(run->profileRoot, web::currentProcessEnvironment(),
                                                           web::standardWebSessionHooks());
  CheckRunInputs inputs{run->project, executable_, run->sessions, std::nullopt,
                        matrix ? std::optional(cli::CheckMatrixPreset::fourViewport) : std::nullopt};
  std::weak_ptr<WorkbenchBridge> weak = weak_from_this();
  run_ = run;
  run->worker = std::jthread([weak, runner = runner_, inputs, profileRoot = run->profileRoot](std::stop_token stop) {
    auto progress = [weak](const CheckRunProgress& record) {
      onBridge(weak, [record](WorkbenchBridge& bridge) {
        bridge.sendWritten([&](foundation::JsonWriter& out) { writeProgressMessage(out, record); });
      });
    };
    // Whatever fails on the way settles the run as unavailable: an exception
    // must not leave this thread.
    std::optional<cli::ProjectCheckReport> report;
    try {
      // The profile root is private to this user; the browsers make their profiles inside it.
      foundation::createDirectories(profileRoot.parent_path());
      ::mkdir(profileRoot.c_str(), foundation::kPrivateFolderMode);
      report = runner(inputs, progress, stop);
    } catch (const std::exception& error) {
      report = cli::ProjectCheckReport(std::string(cli::ProjectCheckReport::unavailableStatus), {}, error.what());
    }
    const bool closed = closeSessions(*inputs.sessions);
    std::error_code ignored;
    if (closed) fs::remove_all(profileRoot, ignored);
    onBridge(weak, [report = std::move(*report), closed](WorkbenchBridge& bridge) mutable {
      bridge.finishRun(std::move(report), closed);
    });
  });
}

void WorkbenchBridge::finishRun(cli::ProjectCheckReport report, bool closed) {
  std::shared_ptr<CheckRun> run = std::move(run_);
  if (!closed) report = report.unavailable(std::string(kBrowserNotClosed));
  try {
    store_->record(report, run->project);
  } catch (const std::exception&) {
    sendError(kHistoryNotSaved);
  }
  lastReport_ = report;
  lastReportProject_ = run->project;
  sendEncoded("result", "report", report);
  pushState();
  // The worker has posted this as its last step; joining it waits for its return alone.
  run.reset();
  auto waiters = std::move(runEndWaiters_);
  runEndWaiters_.clear();
  for (auto& waiter : waiters) waiter();
}

void WorkbenchBridge::cancel() {
  if (!run_) return;
  run_->worker.request_stop();
  if (!run_->closer.joinable())
    run_->closer = std::jthread([sessions = run_->sessions] { closeSessions(*sessions); });
}

void WorkbenchBridge::shutdown(std::function<void()> done) {
  // Flows are not waited for: they are stopped, and their threads end with the bridge.
  stopFlows();
  auto disconnect = [weak = weak_from_this(), done = std::move(done)] {
    if (auto bridge = weak.lock())
      if (auto view = bridge->view_.lock()) view->removeMessageHandler();
    if (done) done();
  };
  if (!run_) return disconnect();
  cancel();
  runEndWaiters_.push_back(std::move(disconnect));
}

WorkbenchBridge::~WorkbenchBridge() {
  // A run still going is stopped and its browsers closed before the threads are joined.
  if (run_) {
    run_->worker.request_stop();
    closeSessions(*run_->sessions);
  }
}

}  // namespace quorbelui::workbench
