#pragma once
// The dispatcher's methods in routing order: the first entry naming a
// request's method decides. A subsystem adds its family as one unit and one
// line here.

#include <string_view>
#include <vector>

#include "server/methods/daemon_method.hpp"

namespace quorbelui::cli {

const std::vector<DaemonMethod>& daemonMethods();

// The first entry answering the name, or none.
const DaemonMethod* daemonMethodNamed(std::string_view name);

}  // namespace quorbelui::cli
