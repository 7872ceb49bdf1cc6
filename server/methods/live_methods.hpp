#pragma once
// The eight live methods, "live_inspect" to "live_script": each needs the
// request's `live` arguments and is served by the live runtime on the main
// loop, with services made for the request. A failure answers
// "live-unavailable: <text>" with one warning finding on the request's path,
// or "live-root".

#include <functional>
#include <vector>

#include "server/methods/daemon_method.hpp"
#include "live/runtime/live_services.hpp"

namespace quorbelui::cli {

std::vector<DaemonMethod> liveMethods(std::function<LiveServices()> services = LiveServices::standard);

}  // namespace quorbelui::cli
