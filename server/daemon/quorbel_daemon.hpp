#pragma once
// The daemon's wire codec: one compact JSON line per response, one request
// read from the bytes of one line.

#include <string>
#include <string_view>

#include "server/vocabulary/daemon_pixel_places.hpp"
#include "server/vocabulary/daemon_request.hpp"
#include "server/vocabulary/daemon_response.hpp"
#include "platform/foundation/main_loop.hpp"

namespace quorbelui::cli {

class QuorbelEngine;

struct QuorbelDaemon {
  // The one request handler: checks that the request carries what its method
  // needs, runs the method, and packs the outcome into a response. Never
  // throws; every refusal and failure answers ok false, and the request's id
  // is always copied back. A render with pixels writes its capture and keeps
  // its cache where `pixels` says. A method that waits (the live ones) ends
  // its wait once `stop` is requested.
  static DaemonResponse handle(const DaemonRequest& request, const QuorbelEngine& engine,
                               const DaemonPixelPlaces& pixels = {}, foundation::CancellationToken stop = {}) noexcept;
  // Whether `handle` must be called on the engine's main loop for this
  // request; the others may be answered on any thread.
  static bool runsOnMainLoop(const DaemonRequest& request);

  // The response as compact JSON, keys sorted, ended by one line feed (the
  // only raw one). Throws the writer's JsonError; never a partial line.
  static std::string encode(const DaemonResponse& response);
  // The request line the client sends, written the same way.
  static std::string encode(const DaemonRequest& request);
  // Throws the reader's JsonError, also for bytes that are not UTF-8.
  static DaemonRequest decode(std::string_view bytes);
  static DaemonResponse decodeResponse(std::string_view bytes);
};

}  // namespace quorbelui::cli
