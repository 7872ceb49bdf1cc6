#pragma once
// The daemon's standard request handler. A request whose method reads only
// what never changes is answered at once on the calling thread; every other
// one is answered by the dispatcher on the engine's main loop, one at a time,
// so that a request never runs inside another one's settle wait. The loop's
// thread must keep running the loop while requests are served.

#include "server/vocabulary/daemon_pixel_places.hpp"
#include "server/daemon/request_deadline.hpp"
#include "engine/scenario/quorbel_engine.hpp"

namespace quorbelui::cli {

// The handler keeps a reference to the engine, which must outlive it. A stop
// ends the wait at once: a request the loop has not taken yet is dropped,
// one it is running goes on, and the next request waits until it is done.
DaemonHandler mainLoopHandler(const QuorbelEngine& engine, DaemonPixelPlaces pixels = {});

}  // namespace quorbelui::cli
