#pragma once
// The workbench's acceptance run: started with "--acceptance-config <file>",
// it builds real page hosts on two prepared projects, drives the packaged
// page through a fixed sequence of workflow phases, observes its motion and
// leaves "native-report.json" with PNG snapshots in the output root.
//
// Threads: the object is made and reported on the GTK thread. The phases run
// on one run thread (a std::jthread); every view, store, bridge or window
// operation they make is posted to the GTK thread and awaited there, so page
// messages and the check run go on meanwhile. The run thread's waits are
// stop-token waits on the steady clock; SIGTERM and SIGINT request a stop.
// Fields the phases change (assertions, phases, snapshots, loadedPage) are
// touched by the run thread only while it runs and read by the GTK thread
// after it has been joined; accessibilityChanges belongs to the GTK thread.

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/foundation/error.hpp"
#include "platform/foundation/json_tree.hpp"
#include "platform/foundation/main_loop.hpp"
#include "platform/foundation/main_loop_call.hpp"
#include "workbench/gtk/acceptance/acceptance_configuration.hpp"
#include "workbench/gtk/acceptance/desktop_focus.hpp"
#include "workbench/gtk/host/workbench_host.hpp"

typedef struct _GtkWindow GtkWindow;

namespace quorbelui::workbench {

class ViewCarrier;
class WorkbenchMotionRecorder;
class WorkbenchMotionResources;

class WorkbenchAcceptance {
 public:
  // The run's one error: its text is the whole message.
  class Failure : public Error {
   public:
    explicit Failure(std::string_view description) : Error(std::string(description)) {}
    std::string description() const { return what(); }
  };

  using Json = foundation::JsonTree;
  using Dictionary = foundation::JsonTree::Object;
  using Clock = std::chrono::steady_clock;

  // Entry from the shell, on the GTK thread after gtk_init: validates the
  // arguments, configures, runs and reports; ends the process with 0 when
  // the run passed, 2 otherwise.
  [[noreturn]] static void runMain(const std::vector<std::string>& arguments);

  // Configures the run on the GTK thread: reads and validates the
  // configuration, builds the store, the first host and the motion
  // resources. Throws Failure, FileError, JsonError or what the store and
  // the host throw.
  static std::unique_ptr<WorkbenchAcceptance> init(const std::filesystem::path& configurationURL);
  ~WorkbenchAcceptance();
  WorkbenchAcceptance(const WorkbenchAcceptance&) = delete;
  WorkbenchAcceptance& operator=(const WorkbenchAcceptance&) = delete;

  // ---- The run frame (run thread) ----
  // The run thread's body: the phases inside the motion clean-up, then the
  // awaited bridge shutdown and the closing of the motion resources.
  void run(std::stop_token stop);
  // The phases in order; the first failure ends them.
  void runPhases();
  // Awaits the shutdown of the current host's bridge.
  void shutdownHost();
  // A page host of 1160 by 800 points on the store, with the packaged page
  // and the application tree's helper program (GTK thread).
  WorkbenchHost buildHost(std::shared_ptr<WorkbenchStore> store);

  // ---- The artefact (GTK thread) ----
  // Writes "native-report.json" for "pass" or "unavailable".
  void writeReport(const std::string& status, const std::optional<std::string>& error);

  // ---- Run services (GTK thread) ----
  // One sample of the native side: nine keys.
  Dictionary nativeState();
  // Writes a new 0600 file of that name directly in root; never over a file.
  void writeArtifact(std::string_view bytes, const std::string& name);
  // Built on first use.
  WorkbenchMotionRecorder& motionRecorder();
  WorkbenchMotionResources& motionResources();
  // Samples the native state on an accessibility display change (at most 128).
  void recordAccessibilityChange();
  // The application's toplevel windows that count as windows: carriers
  // (offscreen windows) are never counted; the motion resources' window is
  // left out unless `withMotionWindow`.
  std::vector<GtkWindow*> applicationWindows(bool withMotionWindow);
  // Puts the current host's view into a fresh carrier (the previous one
  // goes) and attaches it to the motion resources; after every host build.
  void attachHost();

  // ---- Page operations (run thread; each hop to the GTK thread is awaited) ----
  // The script's completion value: absent for undefined; JS types kept.
  std::optional<Json> evaluate(const std::string& script);
  void waitFor(const std::string& condition);
  void click(const std::string& selector);
  void setValue(const std::string& id, const std::string& value, const std::string& event);
  void saveChecksForm();
  void recordPhase(const std::string& id, Dictionary observations);
  void snapshot(const std::string& name);
  // The absolute URL text of the packaged page shown; adds one assertion.
  std::string checkLoadedPage();
  std::optional<Json> readMotionObservation();
  static std::string javaScriptStringLiteral(std::string_view text);
  static std::vector<std::string> hexDigest(const std::array<std::uint8_t, 32>& digest);

  // ---- Check sources and consumer runs (run thread) ----
  Dictionary editCheckSources();
  void runConsumer(const std::string& scenario, const std::string& status, std::int64_t historyCount);
  // The single check of the project's checks file, as read.
  Dictionary persistedCheck(const std::filesystem::path& project);

  // ---- Thread hops and waits (run thread) ----
  // Runs `job` on the GTK thread and waits for it; its result or its
  // exception comes back. Not interrupted by a stop request.
  template <class Job>
  auto onGtkThread(Job job) -> std::invoke_result_t<Job>;
  // Starts `start` on the GTK thread with a promise that it, or a callback
  // it arranges there, fulfils once; waits for the outcome.
  template <class Result>
  Result awaitOnGtkThread(std::function<void(std::shared_ptr<std::promise<Result>>)> start);
  // Throws the cancellation Failure when a stop has been requested.
  void checkCancelled() const;
  // Sleeps on the steady clock; a stop request ends it with the cancellation Failure.
  void sleepFor(std::chrono::milliseconds duration) const;

  // ---- Fields ----
  std::filesystem::path root;
  std::filesystem::path projectA;
  std::filesystem::path projectB;
  std::string fixtureURL;
  Clock::time_point deadline;
  std::string runID;
  std::optional<std::int32_t> initialFocus;
  ScreenPoint initialCursor;
  std::string motionHost = "detached";
  std::shared_ptr<WorkbenchMotionRecorder> motionRecorder_;
  std::shared_ptr<WorkbenchMotionResources> motionResources_;
  std::vector<Dictionary> accessibilityChanges;
  std::int64_t accessibilityChangesDropped = 0;
  WorkbenchHost host;
  std::vector<Dictionary> phases;
  std::vector<Dictionary> snapshots;
  std::int64_t assertions = 0;
  std::string loadedPage;

  // The offscreen toplevel that holds the current host's view when no motion
  // window does.
  std::shared_ptr<ViewCarrier> carrier;
  // The run thread's stop token, set when the run starts.
  std::stop_token stop;

 private:
  // Tests make run objects on hosts of their own.
  friend struct WorkbenchAcceptanceTestAccess;
  WorkbenchAcceptance() = default;
};

namespace acceptance_texts {
inline constexpr std::string_view exactlyOnePath = "acceptance requires exactly one configuration path";
inline constexpr std::string_view invalidConfiguration = "invalid acceptance configuration";
inline constexpr std::string_view pathsOutsideRoot = "acceptance paths must stay inside their owned root";
inline constexpr std::string_view visibleWindow = "acceptance opened a visible window";
inline constexpr std::string_view unavailablePrefix = "Workbench acceptance unavailable: ";
inline constexpr std::string_view cancelled = "acceptance run cancelled";
inline constexpr std::string_view refusingOverwrite = "refusing to overwrite acceptance artifact";
inline constexpr std::string_view reportFile = "native-report.json";
inline constexpr std::string_view stateFile = "state.json";
// The phases a passing run records, in this order.
inline constexpr std::array<std::string_view, 10> requiredPhaseIds = {
    "connected",      "project-selection", "edit-save", "consumer-pass", "consumer-fail",
    "running-motion", "cancellation",      "history",   "reload",        "geometry"};
}  // namespace acceptance_texts

template <class Job>
auto WorkbenchAcceptance::onGtkThread(Job job) -> std::invoke_result_t<Job> {
  return foundation::callOnLoop(foundation::MainLoop::main(), std::move(job));
}

template <class Result>
Result WorkbenchAcceptance::awaitOnGtkThread(std::function<void(std::shared_ptr<std::promise<Result>>)> start) {
  auto promise = std::make_shared<std::promise<Result>>();
  std::future<Result> result = promise->get_future();
  foundation::MainLoop::main().post([promise, start = std::move(start)] {
    try {
      start(promise);
    } catch (...) {
      promise->set_exception(std::current_exception());
    }
  });
  return result.get();
}

}  // namespace quorbelui::workbench
