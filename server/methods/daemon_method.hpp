#pragma once
// One entry of the dispatcher's method table: the names it answers, where it
// runs, what it needs of a request (as the refusal text when that is
// missing), and what it does. A family of methods is one unit; the table
// lists the families in routing order.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/vocabulary/daemon_pixel_places.hpp"
#include "server/vocabulary/daemon_request.hpp"
#include "server/vocabulary/daemon_result.hpp"
#include "engine/scenario/quorbel_engine.hpp"
#include "platform/foundation/main_loop.hpp"

namespace quorbelui::cli {

// Where a method runs: on the engine's main loop, which hosting and settling
// expect, or on the caller's thread when it reads only what never changes.
enum class MethodThread { mainLoop, callers };

struct DaemonMethod {
  std::vector<std::string_view> names;
  MethodThread thread = MethodThread::mainLoop;
  // The refusal when the request lacks what the method needs; none when it may run.
  std::function<std::optional<std::string>(const DaemonRequest&)> refusal;
  // The answer; a thrown error's text is the failure. The token is the
  // request's: a method that waits stops once it is requested.
  std::function<DaemonResult(const DaemonRequest&, const QuorbelEngine&, const DaemonPixelPlaces&,
                             foundation::CancellationToken)>
      run;
};

}  // namespace quorbelui::cli
