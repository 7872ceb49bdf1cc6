#pragma once
// What the four `simulator` subcommands do once their options are parsed:
// one runtime operation, one JSON document on standard output, and the exit
// status; a failure is one "simulator <name> unavailable: " line on standard
// error with nothing on standard output.

#include <functional>
#include <optional>
#include <string>

#include "runtime/output/exit_code.hpp"
#include "runtime/output/output_sink.hpp"
#include "simulator/control/simulator_act.hpp"

namespace quorbelui::cli::SimulatorCommand {

enum class Kind { list, render, verify, act };

struct Options {
  // The device, bundle identifier and expected text of every subcommand,
  // and the action with its value and coordinates of `act`.
  SimulatorRuntime::ActArguments target;
  std::optional<SimulatorAppearance> appearance;
  std::optional<SimulatorContentSize> contentSize;
  bool pretty = false;
};

// The context is made inside the run, so that a tool that cannot be named
// fails like any other runtime failure.
ExitCode run(Kind kind, const Options& options, const std::function<SimulatorRuntime::Context()>& makeContext,
             OutputSink& output);

// The standard context: the current folder, and the tool QUORBELUI_XCRUN names, else /usr/bin/xcrun.
SimulatorRuntime::Context standardContext();

}  // namespace quorbelui::cli::SimulatorCommand
