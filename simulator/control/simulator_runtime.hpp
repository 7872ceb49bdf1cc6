#pragma once
// The simulator runtime: lists the booted simulators through the control
// tool, renders one simulator's screen as a semantic tree, judges it and
// changes its appearance and text size. Every operation takes a Context: the
// tool with its root and timing, the Simulator application, text
// recognition and the clock of its pauses. The forms without one bind the
// standard context.

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "simulator/control/simulator_device.hpp"
#include "simulator/control/simulator_failure.hpp"
#include "simulator/control/simulator_host_app.hpp"
#include "simulator/control/simulator_presets.hpp"
#include "simulator/control/simulator_tool.hpp"
#include "kernel/lint/quorbel.hpp"
#include "kernel/tree/semantic_node.hpp"

namespace quorbelui::cli::SimulatorRuntime {

struct Context {
  SimulatorTool tool;
  SimulatorHostApp host;
  SimulatorRecognizer recognize;
  std::function<void(std::chrono::milliseconds)> pause;

  // The tool at `xcrunExecutable` run in `root`, the Simulator application
  // on the bus, Tesseract, and the steady clock.
  static Context standard(const std::filesystem::path& root, const std::filesystem::path& xcrunExecutable);
};

struct Rendered {
  SimulatorDevice device;
  SemanticNode tree;
};

namespace simulator_rules {
inline constexpr std::string_view expectation = "simulator-expectation";
inline constexpr std::string_view actNoEffect = "simulator-act-no-effect";
}  // namespace simulator_rules

// The booted devices in the order of parseBootedDevices.
std::vector<SimulatorDevice> listBooted(const Context& context);
std::vector<SimulatorDevice> listBooted(const std::filesystem::path& root,
                                        const std::filesystem::path& xcrunExecutable);

// Validates a non-blank bundle identifier, chooses the device, applies the
// appearance and content size, launches the application and captures the
// screen. What was done before a failure stays done.
Rendered render(const Context& context, const std::optional<std::string>& deviceQuery,
                const std::optional<std::string>& bundleID, std::optional<SimulatorAppearance> appearance,
                std::optional<SimulatorContentSize> contentSize);
Rendered render(const std::optional<std::string>& deviceQuery, const std::optional<std::string>& bundleID,
                std::optional<SimulatorAppearance> appearance, std::optional<SimulatorContentSize> contentSize,
                const std::filesystem::path& root, const std::filesystem::path& xcrunExecutable);

// render, then judgeTree.
Quorbel verify(const Context& context, const std::optional<std::string>& deviceQuery,
               const std::optional<std::string>& bundleID, const std::optional<std::string>& expectText,
               std::optional<SimulatorAppearance> appearance, std::optional<SimulatorContentSize> contentSize);

// The standard rules in the macOS context over the root's frame, and the
// "simulator-expectation" error when a non-empty expected text is in no
// node's text (case-sensitive).
Quorbel judgeTree(const SemanticNode& tree, const SimulatorDevice& device, const std::optional<std::string>& expectText);

// Sets the appearance, then the content size, then pauses once; nothing to
// do without either.
void configureUI(const Context& context, const std::string& udid, std::optional<SimulatorAppearance> appearance,
                 std::optional<SimulatorContentSize> contentSize);

// One capture of the device's screen read into its tree, fused with the
// accessibility tree of the Simulator window titled with the device's name
// when there is one. The capture lives in a private temporary folder that is
// removed on every path.
SemanticNode captureTree(const Context& context, const SimulatorDevice& device);

// The Simulator application's pid; throws Failure::invalidAction when it does not run.
long simulatorApplicationPID(const SimulatorHostApp& host);

}  // namespace quorbelui::cli::SimulatorRuntime
