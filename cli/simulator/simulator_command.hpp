#pragma once
// What the four `simulator` subcommands do once their options are parsed:
// one runtime operation, one JSON document on standard output, and the exit
// status; a failure is one "simulator <name> unavailable: " line on standard
// error with nothing on standard output.

#include <functional>
#include <optional>
#include <string>

#include "cli/command_line/exit_code.hpp"
#include "cli/command_line/output_sink.hpp"
#include "cli/simulator/simulator_runtime.hpp"

namespace quorbelui::cli::SimulatorCommand {

enum class Kind { list, render, verify, act };

struct Options {
  std::optional<std::string> device;
  std::optional<std::string> bundleID;
  std::optional<SimulatorAppearance> appearance;
  std::optional<SimulatorContentSize> contentSize;
  std::optional<std::string> expectText;
  SimulatorAction action = SimulatorAction::tap;
  std::optional<std::string> value;
  std::optional<double> x;
  std::optional<double> y;
  std::optional<double> endX;
  std::optional<double> endY;
  bool pretty = false;
};

// The context is made inside the run, so that a tool that cannot be named
// fails like any other runtime failure.
ExitCode run(Kind kind, const Options& options, const std::function<SimulatorRuntime::Context()>& makeContext,
             OutputSink& output);

// The standard context: the current folder, and the tool QUORBELUI_XCRUN names, else /usr/bin/xcrun.
SimulatorRuntime::Context standardContext();

}  // namespace quorbelui::cli::SimulatorCommand
