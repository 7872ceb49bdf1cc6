#include "live/runtime/live_services.hpp"

#include <condition_variable>
#include <csignal>
#include <memory>
#include <mutex>
#include <thread>

#include "runtime/process/runtime_shutdown.hpp"
#include "platform/accessibility/client/bus_element_source.hpp"
#include "platform/accessibility/session/bus_folder.hpp"
#include "platform/foundation/process_environment.hpp"
#include "witness/acting/ax_act.hpp"
#include "witness/input/native_input.hpp"
#include "witness/launcher/app_launcher.hpp"
#include "witness/launcher/app_launcher_failure.hpp"
#include "witness/reading/ax_reader.hpp"
#include "witness/vision/tesseract_recognizer.hpp"

namespace quorbelui::cli {
namespace {

// Ends a launched instance from the shutdown's own thread: the launcher
// belongs to the main thread, so this asks the process directly.
void endInstance(long pid) {
  if (pid <= 1 || ::kill(static_cast<pid_t>(pid), SIGTERM) != 0) return;
  auto grace = std::chrono::steady_clock::now() + std::chrono::duration<double>(witness::AppLauncher::terminationGrace);
  while (std::chrono::steady_clock::now() < grace) {
    if (!witness::NativeInput::processIsAlive(pid)) return;
    std::this_thread::sleep_for(witness::AppLauncher::terminationStep);
  }
  ::kill(static_cast<pid_t>(pid), SIGKILL);
}

// How long a wind-down waits for a launch in progress to end its instance.
constexpr std::chrono::seconds kLaunchWindDown{4};

// The bus-backed services of one command, shared by the functions that reach them.
struct BusLive {
  std::filesystem::path folder = platform::accessibility::busFolderPath();
  platform::accessibility::BusElementSource source{folder};
  witness::AXReader reader{source};
  witness::AppLauncher launcher{reader, folder};
  witness::WindowCapture capture{folder};
  witness::ActingInput input = witness::ActingInput::onBus(folder);
  witness::TesseractRecognizer recognizer;
  witness::VisionInspector vision{folder, recognizer};
  witness::AppleScriptRunner scripts{LiveServices::scriptRunnerOptions(foundation::processEnvironment())};
  foundation::MainLoop loop;

  // Launches and the wind-down meet here: once the wind-down has begun no
  // launch starts, one under way is cancelled (the launcher ends its
  // instance) and waited for, and the instance that runs is ended.
  std::mutex mutex;
  std::condition_variable launchEnded;
  std::stop_source windingDown;
  bool launching = false;
  long running = 0;  // the launched instance not yet ended; 0 for none

  RuntimeShutdown shutdown{[] { return std::vector<std::string>{}; }, std::nullopt, [this] { windDown(); }};

  long launch(const std::filesystem::path& application, const std::vector<std::string>& arguments,
              const std::map<std::string, std::string>& environment, const witness::Surface& surface, double timeout,
              foundation::CancellationToken token) {
    {
      std::lock_guard lock(mutex);
      if (windingDown.stop_requested()) throw witness::AppLauncherFailure::cancelled();
      launching = true;
    }
    if (!token.stop_possible()) token = windingDown.get_token();
    long pid = 0;
    try {
      pid = launcher.launch(application, arguments, environment, surface, timeout, token);
    } catch (...) {
      settle(0);
      throw;
    }
    settle(pid);
    return pid;
  }

  void settle(long pid) {
    std::lock_guard lock(mutex);
    launching = false;
    running = pid;
    launchEnded.notify_all();
  }

  void terminate(long pid) {
    launcher.terminate(pid);
    std::lock_guard lock(mutex);
    if (running == pid) running = 0;
  }

  // On the shutdown's thread.
  void windDown() {
    long pid = 0;
    {
      std::unique_lock lock(mutex);
      windingDown.request_stop();
      launchEnded.wait_for(lock, kLaunchWindDown, [this] { return !launching; });
      pid = running;
    }
    endInstance(pid);
  }
};

}  // namespace

witness::AppleScriptRunner::Options LiveServices::scriptRunnerOptions(
    const std::map<std::string, std::string>& environment) {
  witness::AppleScriptRunner::Options options;
  auto named = environment.find(std::string(scriptInterpreterKey));
  if (named != environment.end() && !named->second.empty()) options.interpreter = named->second;
  return options;
}

LiveServices LiveServices::standard() {
  auto bus = std::make_shared<BusLive>();
  LiveServices services;
  services.readSurface = [bus](long pid, const Surface& surface) { return bus->reader.readSurface(pid, surface); };
  services.readAllSurfaces = [bus](long pid) { return bus->reader.readAllSurfaces(pid); };
  services.windingDown = [bus] { return bus->windingDown.stop_requested(); };
  services.pressPath = [bus](long pid, std::string_view path, const Surface& surface) {
    bus->reader.press(pid, path, surface);
  };
  services.pressNamed = [bus](long pid, std::string_view name, const Surface& surface) {
    bus->reader.pressNamed(pid, name, surface);
  };
  services.act = [bus](long pid, std::string_view path, const Surface& surface, const witness::AXAction& action) {
    witness::act(bus->reader, bus->input, pid, path, surface, action);
  };
  services.readTreeWithColors = [bus](long pid, const Surface& surface, const std::filesystem::path& scratch) {
    return bus->capture.readTreeWithColors(bus->reader, pid, surface, scratch);
  };
  services.capture = [bus](long pid, long long index, const std::filesystem::path& to) {
    return bus->capture.capture(pid, index, to);
  };
  services.launch = [bus](const std::filesystem::path& application, const std::vector<std::string>& arguments,
                          const std::map<std::string, std::string>& environment, const Surface& surface, double timeout,
                          foundation::CancellationToken token) {
    return bus->launch(application, arguments, environment, surface, timeout, std::move(token));
  };
  services.terminate = [bus](long pid) { bus->terminate(pid); };
  services.captureReport = [bus](long pid, long long index, const std::optional<std::string>& outputPath,
                                 const std::optional<std::string>& baselinePath) {
    return bus->vision.captureWindowReport(pid, index, outputPath, baselinePath);
  };
  services.visionInspect = [bus](long pid, long long index, bool includeRectangles) {
    return bus->vision.inspect(pid, index, includeRectangles).tree;
  };
  services.visionAct = [bus](const witness::VisionInspector::ActRequest& request, foundation::CancellationToken token) {
    return bus->vision.act(request, bus->loop, std::move(token));
  };
  services.runScript = [bus](const std::string& script, const std::string& language, std::optional<std::int32_t> pid,
                             bool allowMenuActivate, double timeout) {
    return bus->scripts.run(script, language, pid, allowMenuActivate, timeout, foundation::processEnvironment());
  };
  services.now = [] { return foundation::LoopClock::now(); };
  services.sleep = [](foundation::LoopDuration duration, foundation::CancellationToken token) {
    std::mutex mutex;
    std::condition_variable_any woken;
    std::unique_lock lock(mutex);
    if (woken.wait_for(lock, token, duration, [] { return false; }) || token.stop_requested())
      throw LiveWaitCancelled();
  };
  return services;
}

}  // namespace quorbelui::cli
