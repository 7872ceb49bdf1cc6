#include "server/daemon/quorbel_daemon.hpp"

#include "server/vocabulary/daemon_method_failure.hpp"
#include "server/daemon/method_table.hpp"
#include "engine/scenario/quorbel_engine.hpp"

namespace quorbelui::cli {

DaemonResponse QuorbelDaemon::handle(const DaemonRequest& request, const QuorbelEngine& engine,
                                     const DaemonPixelPlaces& pixels, foundation::CancellationToken stop) noexcept {
  try {
    const DaemonMethod* method = daemonMethodNamed(request.method);
    if (method == nullptr) return DaemonResponse::failure(request.id, "unknown method '" + request.method + "'");
    if (std::optional<std::string> refusal = method->refusal(request))
      return DaemonResponse::failure(request.id, std::move(*refusal));
    return DaemonResponse{true, request.id, method->run(request, engine, pixels, std::move(stop)), std::nullopt, std::nullopt};
  } catch (const DaemonMethodFailure& failure) {
    return DaemonResponse{false, request.id, failure.result(), failure.what(), failure.responseFindings()};
  } catch (const std::exception& error) {
    return DaemonResponse::failure(request.id, error.what());
  } catch (...) {
    return DaemonResponse::failure(request.id, "unknown failure");
  }
}

bool QuorbelDaemon::runsOnMainLoop(const DaemonRequest& request) {
  const DaemonMethod* method = daemonMethodNamed(request.method);
  return method != nullptr && method->thread == MethodThread::mainLoop;
}

}  // namespace quorbelui::cli
