#pragma once
// "flow_run": a flow from a flow file, inline flow JSON,
// or a scenario or URL with shorthand actions, run into its trace. An
// unavailable trace is a failure that still answers with the trace.

#include <vector>

#include "server/methods/daemon_method.hpp"

namespace quorbelui::cli {

std::vector<DaemonMethod> flowRunMethods();

}  // namespace quorbelui::cli
