#pragma once
// Live services over a script instead of the bus: every call is logged as a
// line ("launch <app> <args...>", "read 42 window:0", "terminate 42", ...),
// trees come from a table, and any call can be made to fail.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "cli/live/live_services.hpp"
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
  // What a surface read of any pid gives.
  SemanticNode tree;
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
      return witness::SurfaceRead{tree, std::nullopt, {}, std::nullopt};
    };
    live.readAllSurfaces = [this](long pid) {
      log("read-all " + std::to_string(pid));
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
    return live;
  }
};

}  // namespace quorbelui::cli::testing
