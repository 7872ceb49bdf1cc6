#include "cli/commands/daemon_command.hpp"

#include <atomic>
#include <chrono>
#include <exception>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "cli/commands/daemon_status.hpp"
#include "server/daemon/daemon_transport.hpp"
#include "runtime/process/liveness_probe.hpp"
#include "runtime/process/server_process.hpp"
#include "server/daemon/main_loop_handler.hpp"
#include "server/daemon/transport_error.hpp"
#include "runtime/process/runtime_shutdown.hpp"
#include "platform/foundation/file_error.hpp"
#include "web/session/web_session_manager.hpp"
#include "web/web_timeout_scale.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kPrefix = "quorbelui: ";
constexpr std::string_view kCouldNotEncodeStatus = "quorbelui: could not encode daemon status\n";
constexpr std::string_view kNoDaemon = "quorbelui: no daemon listening on ";
constexpr std::string_view kSocketAt = "quorbelui: daemon socket at ";
constexpr std::string_view kRemoved = " removed\n";
constexpr std::string_view kCouldNotRemove = "quorbelui: could not remove ";
constexpr std::string_view kListening = "quorbelui: daemon listening on ";
constexpr std::string_view kDaemonFailed = "quorbelui: daemon failed: ";
constexpr std::string_view kDaemonBrowserShutdownIncomplete = "quorbelui: browser shutdown incomplete\n";

std::string line(std::string_view head, std::string_view tail) {
  std::string text(head);
  text += tail;
  text += '\n';
  return text;
}

// The description of every session that did not close cleanly.
std::vector<std::string> closeSessions(const QuorbelEngine& engine) {
  std::vector<std::string> failures;
  if (!engine.webSessions()) return failures;
  for (const auto& error : engine.webSessions()->closeAll()) failures.emplace_back(error.what());
  return failures;
}

ExitCode status(const CommandEnvironment& environment, const std::string& path) {
  std::string document;
  try {
    document = DaemonStatus{isLive(path), path}.encode();
  } catch (const std::exception&) {
    environment.output().writeError(kCouldNotEncodeStatus);
    return ExitCode::couldNotVerify;
  }
  environment.output().writeOut(document + "\n");
  return ExitCode::pass;
}

ExitCode stop(const CommandEnvironment& environment, const std::string& path) {
  if (!isLive(path)) {
    environment.output().writeError(line(kNoDaemon, path));
    return ExitCode::pass;
  }
  const std::optional<pid_t> server = serverProcess(path);
  std::error_code error;
  std::filesystem::remove(path, error);
  if (error) {
    environment.output().writeError(line(kCouldNotRemove, path + ": " + error.message()));
    return ExitCode::couldNotVerify;
  }
  // The next command may open the same browser profiles, which the daemon
  // holds until its sessions are closed.
  // It is waited for as long as a consumer allows sessions to close.
  if (server)
    waitForProcessEnd(*server, std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::duration<double>(
                                   web::WebSession::consumerShutdownGrace(web::webTimeoutScale()))));
  environment.output().writeError(std::string(kSocketAt) + path + std::string(kRemoved));
  return ExitCode::pass;
}

// Serves on a background thread while this thread runs the engine's loop,
// which answers the requests; returns once serving has ended, rethrowing its
// failure.
void serveWithLoop(DaemonTransport& transport, const QuorbelEngine& engine, std::atomic<bool>& served) {
  std::exception_ptr failure;
  std::jthread serving([&] {
    try {
      transport.serveUntilStopped();
    } catch (...) {
      failure = std::current_exception();
    }
    served = true;
    served.notify_all();
    engine.loop().post([] {});
  });
  while (!served) engine.loop().runUntil([&] { return served.load(); }, engine.loop().now() + std::chrono::hours(1));
  serving.join();
  if (failure) std::rethrow_exception(failure);
}

ExitCode start(const CommandEnvironment& environment, const std::string& path) {
  const QuorbelEngine& engine = environment.engine();
  DaemonTransport transport(path, BuildGuard::standard(),
                            mainLoopHandler(engine, {environment.pixelArtifactRoot(), environment.pixelCacheHome(),
                                                     environment.projectRoot()}));
  std::atomic<bool> served = false;
  // A signal lets the request being answered finish and its reply go out,
  // and the transport then removes its own socket; a request that outlasts
  // the wind-down leaves the socket to the shutdown.
  RuntimeShutdown shutdown([&engine] { return closeSessions(engine); }, std::nullopt,
                           [&] {
                             transport.requestStop();
                             served.wait(false);
                           });
  transport.onListening = [&](const BoundSocket& socket) {
    shutdown.setSocket(socket);
    environment.output().writeError(line(kListening, path));
  };
  ExitCode code = ExitCode::pass;
  try {
    serveWithLoop(transport, engine, served);
    if (!closeSessions(engine).empty()) {
      environment.output().writeError(kDaemonBrowserShutdownIncomplete);
      code = ExitCode::couldNotVerify;
    }
  } catch (const TransportError& error) {
    closeSessions(engine);
    environment.output().writeError(line(kPrefix, error.what()));
    code = ExitCode::couldNotVerify;
  } catch (const foundation::FileError& error) {
    closeSessions(engine);
    environment.output().writeError(line(kPrefix, error.what()));
    code = ExitCode::couldNotVerify;
  } catch (const std::exception& error) {
    closeSessions(engine);
    environment.output().writeError(line(kDaemonFailed, error.what()));
    code = ExitCode::couldNotVerify;
  }
  shutdown.uninstall();
  return code;
}

}  // namespace

std::optional<DaemonCommand::Action> DaemonCommand::actionFromRawValue(std::string_view text) {
  if (text == "start") return Action::start;
  if (text == "stop") return Action::stop;
  if (text == "status") return Action::status;
  return std::nullopt;
}

ExitCode DaemonCommand::run(const CommandEnvironment& environment) const {
  const std::string path = socketPath.value_or(environment.daemonSocketPath());
  switch (action) {
    case Action::start: return start(environment, path);
    case Action::stop: return stop(environment, path);
    case Action::status: return status(environment, path);
  }
  return ExitCode::couldNotVerify;
}

}  // namespace quorbelui::cli
