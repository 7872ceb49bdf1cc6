#include "workbench/gtk/acceptance/workbench_acceptance.hpp"

#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <optional>
#include <thread>

#include <glib-unix.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include "workbench/core/motion/workbench_motion_resources.hpp"
#include "workbench/gtk/host/main_loop_source.hpp"
#include "workbench/gtk/host/bundle_lookup.hpp"

namespace quorbelui::workbench {

namespace fs = std::filesystem;
using namespace acceptance_texts;

namespace acceptance_frame {

constexpr std::string_view kSwitch = "--acceptance-config";
constexpr std::string_view kPassStatus = "pass";
constexpr std::string_view kUnavailableStatus = "unavailable";
constexpr std::string_view kNoDisplay = "no display could be opened for the acceptance run";
constexpr int kHostWidth = 1160;
constexpr int kHostHeight = 800;

// The process ends here, without the toolkit's or the runtime's shutdown:
// the run has already awaited everything it started.
[[noreturn]] void endProcess(int status) {
  std::fflush(stderr);
  ::_exit(status);
}

[[noreturn]] void endWithLine(std::string_view text) {
  const std::string line = std::string(unavailablePrefix) + std::string(text) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  endProcess(2);
}

// Both signals stop the run task instead of the process.
std::vector<unsigned> watchStopSignals(std::jthread& task) {
  auto onSignal = +[](gpointer data) -> gboolean {
    static_cast<std::jthread*>(data)->request_stop();
    return G_SOURCE_CONTINUE;
  };
  std::vector<unsigned> sources;
  for (int signal : {SIGTERM, SIGINT}) sources.push_back(g_unix_signal_add(signal, onSignal, &task));
  return sources;
}

void removeSources(std::vector<unsigned>& sources) {
  for (unsigned source : sources) g_source_remove(source);
  sources.clear();
}

}  // namespace acceptance_frame

using namespace acceptance_frame;

WorkbenchAcceptance::~WorkbenchAcceptance() = default;

void WorkbenchAcceptance::runMain(const std::vector<std::string>& arguments) {
  std::unique_ptr<WorkbenchAcceptance> acceptance;
  std::unique_ptr<MainLoopSource> loopSource;
  try {
    if (arguments.size() != 3 || arguments[1] != kSwitch) throw Failure(exactlyOnePath);
    if (!gtk_init_check(nullptr, nullptr)) throw Failure(kNoDisplay);
    loopSource = std::make_unique<MainLoopSource>();
    acceptance = init(fs::absolute(arguments[2]));
  } catch (const std::exception& error) {
    endWithLine(error.what());
  }

  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  std::optional<std::string> failure;
  std::jthread task([&](std::stop_token stop) {
    try {
      acceptance->run(stop);
    } catch (const std::exception& error) {
      failure = error.what();
    }
    foundation::MainLoop::main().post([loop] { g_main_loop_quit(loop); });
  });
  std::vector<unsigned> signalSources = watchStopSignals(task);
  g_main_loop_run(loop);
  task.join();
  g_main_loop_unref(loop);

  auto endUnavailable = [&](const std::string& text) {
    removeSources(signalSources);
    try {
      acceptance->writeReport(std::string(kUnavailableStatus), text);
    } catch (const std::exception&) {
      // A report already written stays; the line and the status tell the rest.
    }
    // The host's page view removes the temporary folder it made.
    acceptance.reset();
    endWithLine(text);
  };
  if (failure) endUnavailable(*failure);
  for (GtkWindow* window : acceptance->applicationWindows(false))
    if (gtk_widget_get_mapped(GTK_WIDGET(window)) || gtk_window_is_active(window))
      endUnavailable(std::string(visibleWindow));
  acceptance->assertions += 1;
  try {
    acceptance->writeReport(std::string(kPassStatus), std::nullopt);
  } catch (const std::exception& error) {
    endUnavailable(error.what());
  }
  acceptance.reset();
  endProcess(0);
}

std::unique_ptr<WorkbenchAcceptance> WorkbenchAcceptance::init(const fs::path& configurationURL) {
  std::unique_ptr<WorkbenchAcceptance> acceptance(new WorkbenchAcceptance());
  acceptance->initialFocus = frontmostProcess();
  acceptance->initialCursor = pointerLocation();

  const AcceptanceConfiguration configuration = AcceptanceConfiguration::read(configurationURL);
  acceptance->root = configuration.root;
  acceptance->projectA = configuration.projectA;
  acceptance->projectB = configuration.projectB;
  acceptance->runID = configuration.runID;
  acceptance->fixtureURL = configuration.fixtureURL;
  acceptance->motionHost = configuration.motionHost;
  acceptance->deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                            std::chrono::duration<double>(configuration.timeoutSeconds));

  auto store = std::make_shared<WorkbenchStore>(acceptance->root / stateFile);
  store->addProject(acceptance->projectB);
  store->addProject(acceptance->projectA);
  acceptance->host = acceptance->buildHost(std::move(store));
  acceptance->attachHost();
  return acceptance;
}

WorkbenchHost WorkbenchAcceptance::buildHost(std::shared_ptr<WorkbenchStore> store) {
  const fs::path executable = runningExecutable();
  const fs::path mainBundle = mainBundleFor(executable);
  WorkbenchHost::Options options;
  options.bundle = pageBundleFolder(mainBundle, &moduleResourceBundle);
  options.executable = commandLineProgram(mainBundle, executable);
  return WorkbenchHost::init(std::move(store), kHostWidth, kHostHeight, std::move(options));
}

void WorkbenchAcceptance::run(std::stop_token token) {
  stop = std::move(token);
  WorkbenchMotionResources* resources =
      onGtkThread([this]() -> WorkbenchMotionResources* { return &motionResources(); });
  resources->withCleanup([this] { runPhases(); }, [this] { shutdownHost(); });
}

void WorkbenchAcceptance::shutdownHost() {
  awaitOnGtkThread<void>(
      [this](std::shared_ptr<std::promise<void>> done) { host.bridge->shutdown([done] { done->set_value(); }); });
}

void WorkbenchAcceptance::checkCancelled() const {
  if (stop.stop_requested()) throw Failure(cancelled);
}

void WorkbenchAcceptance::sleepFor(std::chrono::milliseconds duration) const {
  std::mutex mutex;
  std::condition_variable_any wake;
  std::unique_lock lock(mutex);
  wake.wait_until(lock, stop, Clock::now() + duration, [] { return false; });
  checkCancelled();
}

}  // namespace quorbelui::workbench
