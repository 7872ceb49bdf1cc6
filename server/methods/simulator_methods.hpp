#pragma once
// "simulator_list", "simulator_render", "simulator_verify" and
// "simulator_act": the simulator runtime with the request's `simulator`
// arguments (all absent when it has none). Any failure answers
// "simulator-unavailable: " and its text, with one warning finding.

#include <functional>
#include <vector>

#include "server/methods/daemon_method.hpp"
#include "simulator/control/simulator_runtime.hpp"

namespace quorbelui::cli {

// `context` is made for each request; by default the current folder and the
// tool QUORBELUI_XCRUN names, else /usr/bin/xcrun.
std::vector<DaemonMethod> simulatorMethods(std::function<SimulatorRuntime::Context()> context);
std::vector<DaemonMethod> simulatorMethods();

// The answer of one simulator method; the context is made once the arguments passed.
DaemonResult handleSimulator(const DaemonRequest& request, const std::function<SimulatorRuntime::Context()>& context);

}  // namespace quorbelui::cli
