#pragma once
// The dispatcher's methods in routing order: the first entry naming a
// request's method decides. A subsystem adds its family as one unit and one
// line here.

#include <vector>

#include "cli/daemon/methods/daemon_method.hpp"

namespace quorbelui::cli {

const std::vector<DaemonMethod>& daemonMethods();

}  // namespace quorbelui::cli
