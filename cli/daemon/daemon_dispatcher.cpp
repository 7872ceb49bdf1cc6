#include "cli/daemon/quorbel_daemon.hpp"

#include <algorithm>

#include "cli/daemon/daemon_method_failure.hpp"
#include "cli/daemon/methods/method_table.hpp"
#include "cli/engine/quorbel_engine.hpp"

namespace quorbelui::cli {

DaemonResponse QuorbelDaemon::handle(const DaemonRequest& request, const QuorbelEngine& engine) noexcept {
  try {
    const std::vector<DaemonMethod>& methods = daemonMethods();
    auto entry = std::find_if(methods.begin(), methods.end(), [&](const DaemonMethod& method) {
      return std::find(method.names.begin(), method.names.end(), request.method) != method.names.end();
    });
    if (entry == methods.end()) return DaemonResponse::failure(request.id, "unknown method '" + request.method + "'");
    if (std::optional<std::string> refusal = entry->refusal(request))
      return DaemonResponse::failure(request.id, std::move(*refusal));
    return DaemonResponse{true, request.id, entry->run(request, engine), std::nullopt, std::nullopt};
  } catch (const DaemonMethodFailure& failure) {
    return DaemonResponse{false, request.id, std::nullopt, failure.what(), failure.findings()};
  } catch (const std::exception& error) {
    return DaemonResponse::failure(request.id, error.what());
  } catch (...) {
    return DaemonResponse::failure(request.id, "unknown failure");
  }
}

}  // namespace quorbelui::cli
