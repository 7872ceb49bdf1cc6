#pragma once
// One run of the runner broker: the consumer host (the project's runner
// program as a child, speaking the broker's wire) and the relay of each
// request to it. Before a request is relayed the consumer's sources and the
// runner executable are fingerprinted; when either changed since the host
// started, the host is stopped, the runner rebuilt when the project can
// rebuild it, and a fresh host started. A request that cannot be served is
// answered by the broker itself ("consumer-unavailable: …") and leaves no
// host running. Requests are handled strictly one at a time.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "project/runner/broker_wires.hpp"
#include "project/runner/project_runner.hpp"
#include "project/runner/source_scan.hpp"

namespace quorbelui::guardian {
class GuardedProcess;
}

namespace quorbelui::cli::ProjectRunnerBroker {

class Session {
 public:
  using Wire = BrokerWires::Wire;
  using ShouldStop = BrokerWires::ShouldStop;
  // Builds the runner (project root, cancellation); may throw.
  using Build = std::function<void(const std::filesystem::path&, const ShouldStop&)>;
  // The executable to start, none for the declared runner; may throw.
  using ResolveRunner = std::function<std::optional<std::filesystem::path>(const std::filesystem::path&)>;

  struct Settings {
    BrokerWires::Limits limits;
    SourceScan::Budget scanBudget;
    double throttleSeconds = 1;        // a failed build of one generation is not retried sooner
    double stopGraceSeconds = 45;      // a planned stop of the host
    double failedStopGraceSeconds = 2; // the stop after a failed request
    // The broker's own environment, which the host inherits.
    std::map<std::string, std::string> environment;
  };

  Session(ProjectRunner::Destination destination, Wire wire, ShouldStop shouldStop, bool hasInjectedBuild,
                Build build, ResolveRunner resolveRunner, Settings settings);
  // Stops the host, gracefully.
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // One request line (without its newline): the reply line with its
  // newline, or none for a notification. Never throws.
  std::optional<std::string> handle(const std::string& line);

  // Stops the host; a failure to stop is kept and blocks further requests.
  void stopHostKeepingFailure(bool graceful);

  // Hex SHA-256 of "<source>|<runner>".
  static std::string generationKey(const std::string& source, const std::string& runner);

 private:
  struct State;

  std::optional<std::string> respond(const std::string& line);
  void launchHost();
  void stopHost(bool graceful);
  bool canRebuild() const;
  std::string runnerIdentity() const;
  std::string fingerprint() const;
  std::optional<std::string> exchange(const std::string& request, bool expectsResponse);

  ProjectRunner::Destination destination_;
  Wire wire_;
  ShouldStop shouldStop_;
  bool hasInjectedBuild_;
  Build build_;
  ResolveRunner resolveRunner_;
  Settings settings_;
  std::mutex mutex_;
  std::unique_ptr<State> state_;  // guarded by mutex_
};

}  // namespace quorbelui::cli::ProjectRunnerBroker
