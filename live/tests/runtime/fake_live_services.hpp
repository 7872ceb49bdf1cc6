#pragma once
// Live services over a script instead of the bus: every call is logged as a
// line ("launch <app> <args...>", "read 42 window:0", "terminate 42", ...),
// trees come from a table, and any call can be made to fail.

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "live/runtime/live_services.hpp"
#include "kernel/tree/semantic_node.hpp"

namespace quorbelui::cli::testing {

// The description of what `run` throws, or "" when it returns.
template <class Run>
std::string thrownText(Run&& run) {
  try {
    run();
  } catch (const std::exception& error) {
    return error.what();
  }
  return "";
}

struct FakeLive {
  std::vector<std::string> calls;
  // The pids that launches hand out, in turn; 100, 101, ... when none are left.
  long nextPid = 100;
  // What a surface read of any pid gives, unless `treeAt` is set: then the
  // tree at the time since the start of the manual clock.
  SemanticNode tree;
  std::function<SemanticNode(std::chrono::milliseconds)> treeAt;
  // Reads that throw before any succeeds, in turn (one entry per read).
  std::deque<std::function<void()>> readFailures;
  // Manual clock: sleeps advance it, reads cost `readCost`.
  foundation::LoopTime epoch{};
  foundation::LoopTime clock{};
  std::chrono::milliseconds readCost{0};
  // Stops the request's token once the clock reaches this time since the start.
  std::optional<std::chrono::milliseconds> stopAt;
  std::stop_source stopSource;
  // What reading every surface gives; by default window 0 with `tree` and a
  // menu bar that failed.
  std::optional<std::vector<witness::SurfaceTree>> allSurfaces;
  // What `windingDown` answers: an interrupt has begun.
  bool interrupted = false;
  // What the script runner answers.
  witness::LiveScriptReport scriptReport{"applescript", 0, "", "", 1, false, std::nullopt};

  std::chrono::milliseconds elapsed() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(clock - epoch);
  }
  // A call whose log line starts with a key throws what the function makes.
  std::map<std::string, std::function<void()>> failures;
  // Scratch files the coloured read was given, and their modes when it ran.
  std::vector<std::filesystem::path> scratches;
  std::vector<std::filesystem::perms> scratchModes;

  void log(const std::string& line) {
    calls.push_back(line);
    for (const auto& [prefix, fail] : failures)
      if (line.rfind(prefix, 0) == 0) fail();
  }

  LiveServices services() {
    LiveServices live;
    live.readSurface = [this](long pid, const witness::Surface& surface) {
      log("read " + std::to_string(pid) + " " + surface.description());
      clock += readCost;
      if (!readFailures.empty()) {
        auto fail = std::move(readFailures.front());
        readFailures.pop_front();
        fail();
      }
      return witness::SurfaceRead{treeAt ? treeAt(elapsed()) : tree, std::nullopt, {}, std::nullopt};
    };
    live.now = [this] { return clock; };
    live.sleep = [this](foundation::LoopDuration duration, foundation::CancellationToken token) {
      auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(duration);
      log("sleep " + std::to_string(ms.count()));
      clock += duration;
      if (stopAt && elapsed() >= *stopAt) stopSource.request_stop();
      if (token.stop_requested()) throw LiveWaitCancelled();
    };
    live.captureReport = [this](long pid, long long index, const std::optional<std::string>& outputPath,
                                const std::optional<std::string>& baselinePath) {
      log("capture-report " + std::to_string(pid) + " " + std::to_string(index) + " " + outputPath.value_or("-") + " " +
          baselinePath.value_or("-"));
      witness::LiveCaptureReport report;
      report.pid = static_cast<std::int32_t>(pid);
      report.path = outputPath.value_or("kept.png");
      return report;
    };
    live.visionInspect = [this](long pid, long long index, bool rectangles) {
      log("vision-inspect " + std::to_string(pid) + " " + std::to_string(index) + (rectangles ? " rectangles" : ""));
      return tree;
    };
    live.visionAct = [this](const witness::VisionInspector::ActRequest& request, foundation::CancellationToken) {
      log("vision-act " + std::to_string(request.pid) + " " + std::to_string(request.windowIndex) + " " +
          request.action);
      return witness::VisionInspector::ActOutcome{tree, tree, {}};
    };
    live.runScript = [this](const std::string& script, const std::string& language, std::optional<std::int32_t> pid,
                            bool allowMenuActivate, double timeout) {
      log("script [" + script + "] " + language + " " + (pid ? std::to_string(*pid) : "-") +
          (allowMenuActivate ? " menu" : "") + " " + std::to_string(static_cast<int>(timeout)) + "s");
      return scriptReport;
    };
    live.readAllSurfaces = [this](long pid) {
      log("read-all " + std::to_string(pid));
      if (allSurfaces) return *allSurfaces;
      return std::vector<witness::SurfaceTree>{{"window:0", "Main", tree, std::nullopt},
                                               {"menubar", std::nullopt, std::nullopt, "no menu bar"}};
    };
    live.pressPath = [this](long pid, std::string_view path, const witness::Surface& surface) {
      log("press-path " + std::to_string(pid) + " " + std::string(path) + " " + surface.description());
    };
    live.pressNamed = [this](long pid, std::string_view name, const witness::Surface& surface) {
      log("press " + std::to_string(pid) + " " + std::string(name) + " " + surface.description());
    };
    live.act = [this](long pid, std::string_view path, const witness::Surface& surface,
                      const witness::AXAction& action) {
      log("act " + std::to_string(pid) + " " + std::string(path) + " " + surface.description() + " " +
          action.description());
    };
    live.readTreeWithColors = [this](long pid, const witness::Surface& surface, const std::filesystem::path& scratch) {
      scratches.push_back(scratch);
      std::error_code ignored;
      scratchModes.push_back(std::filesystem::status(scratch, ignored).permissions());
      log("read-colors " + std::to_string(pid) + " " + surface.description());
      return tree;
    };
    live.capture = [this](long pid, long long index, const std::filesystem::path& to) {
      log("capture " + std::to_string(pid) + " " + std::to_string(index) + " " + to.string());
      witness::WindowInfo window{7, 10, 20, 100, 50, std::nullopt, pid};
      return witness::WindowCapture::Capture{window, PixelRaster(200, 100, std::vector<std::uint8_t>(200 * 100 * 4)),
                                             2.0, to.string()};
    };
    live.launch = [this](const std::filesystem::path& application, const std::vector<std::string>& arguments,
                         const std::map<std::string, std::string>& environment, const witness::Surface& surface,
                         double timeout, foundation::CancellationToken token) {
      std::string line = "launch " + application.string();
      for (const std::string& argument : arguments) line += " " + argument;
      for (const auto& [key, value] : environment) line += " " + key + "=" + value;
      line += " @" + surface.description() + " " + std::to_string(static_cast<int>(timeout)) + "s";
      if (token.stop_requested()) line += " cancelled";
      log(line);
      return nextPid++;
    };
    live.terminate = [this](long pid) { log("terminate " + std::to_string(pid)); };
    live.windingDown = [this] { return interrupted; };
    return live;
  }
};

}  // namespace quorbelui::cli::testing
