#pragma once
// The methods that host a registered scenario through the engine: render
// (its tree, or with pixels its pixel render), focus, verify, act, actions,
// sweep and baseline_diff. Each needs a scenario; focus also a node path.

#include <vector>

#include "server/methods/daemon_method.hpp"

namespace quorbelui::cli {

std::vector<DaemonMethod> scenarioMethods();

}  // namespace quorbelui::cli
