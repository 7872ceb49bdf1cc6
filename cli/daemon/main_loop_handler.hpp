#pragma once
// The daemon's standard request handler: each request is answered by the
// dispatcher on the engine's main loop, one at a time, so a request never runs
// inside another one's settle wait. The loop's thread must keep running the
// loop while requests are served.

#include "cli/daemon/request_deadline.hpp"
#include "cli/engine/quorbel_engine.hpp"

namespace quorbelui::cli {

// The handler keeps a reference to the engine, which must outlive it.
DaemonHandler mainLoopHandler(const QuorbelEngine& engine);

}  // namespace quorbelui::cli
