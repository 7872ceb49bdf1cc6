#pragma once
// The eleven browser methods, "web_list" to "web_handoff": each needs the
// request's `web` arguments and is served by the web request handler over the
// engine's session manager. A failure answers "web-unavailable: <text>" with
// one warning finding on the request's node, or "web-root".

#include <vector>

#include "server/methods/daemon_method.hpp"

namespace quorbelui::cli {

std::vector<DaemonMethod> webMethods();

}  // namespace quorbelui::cli
