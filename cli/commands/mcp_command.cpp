#include "cli/commands/mcp_command.hpp"

#include <fcntl.h>
#include <unistd.h>

#include "runtime/process/build_guard.hpp"
#include "server/mcp/mcp_resume.hpp"
#include "server/mcp/mcp_swap.hpp"
#include "server/mcp/mcp_transport.hpp"
#include "server/mcp/verified_builds.hpp"
#include "runtime/process/runtime_shutdown.hpp"
#include "platform/foundation/process_environment.hpp"
#include "web/session/web_session_manager.hpp"

namespace quorbelui::cli {
namespace {

// The protocol's streams on descriptors of their own that no child inherits;
// standard input then reads nothing and standard output goes to standard
// error, so that neither a child nor a stray write can touch the protocol.
struct ProtocolStreams {
  int input = -1;
  int output = -1;

  static ProtocolStreams takeOver() {
    ProtocolStreams streams{::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 3), ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3)};
    int none = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (none >= 0) {
      ::dup2(none, STDIN_FILENO);
      ::close(none);
    }
    ::dup2(STDERR_FILENO, STDOUT_FILENO);
    return streams;
  }

  void close() const {
    if (input >= 0) ::close(input);
    if (output >= 0) ::close(output);
  }
};

// True when every session closed cleanly.
bool closeWebSessions(const QuorbelEngine& engine) {
  return !engine.webSessions() || engine.webSessions()->closeAll().empty();
}

}  // namespace

ExitCode MCPCommand::run(const CommandEnvironment& environment) const {
  const QuorbelEngine& engine = environment.engine();
  ProtocolStreams streams = ProtocolStreams::takeOver();
  MCPSwap swap = MCPSwap::standard(streams.input, streams.output);
  std::optional<MCPResumeState> resume = MCPResume::take(foundation::processEnvironment());
  const BuildGuard& build = BuildGuard::standard();
  MCPTransport transport(engine, build, std::move(swap), std::move(resume));
  RuntimeShutdown shutdown(
      [&engine] {
        std::vector<std::string> failures;
        if (engine.webSessions())
          for (const auto& error : engine.webSessions()->closeAll()) failures.emplace_back(error.what());
        return failures;
      },
      std::nullopt, [] {});
  transport.serve(streams.input, streams.output);
  bool closed = closeWebSessions(engine);
  shutdown.uninstall();
  streams.close();
  return closed ? ExitCode::pass : ExitCode::couldNotVerify;
}

}  // namespace quorbelui::cli
