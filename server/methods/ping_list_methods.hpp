#pragma once
// "ping" answers the schema version; "list" the registered scenario names,
// sorted. Both read only what never changes, so they run on the caller's thread.

#include <vector>

#include "server/methods/daemon_method.hpp"

namespace quorbelui::cli {

std::vector<DaemonMethod> pingListMethods();

}  // namespace quorbelui::cli
