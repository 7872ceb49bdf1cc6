#include "server/mcp/mcp_transport.hpp"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <future>

#include <signal.h>
#include <unistd.h>

#include "server/daemon/quorbel_daemon.hpp"
#include "server/mcp/input_reader.hpp"
#include "server/mcp/mcp_response.hpp"
#include "server/mcp/mcp_server.hpp"
#include "server/mcp/pipe_write.hpp"
#include "server/mcp/tool_results.hpp"
#include "runtime/environment/live_runtime_failure.hpp"
#include "web/session/web_session_manager.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::int64_t kParseError = -32700;
constexpr std::int64_t kUnknownMethod = -32601;
constexpr std::string_view kParseErrorPrefix = "parse error: ";
constexpr std::string_view kLineTooLong = "parse error: request line exceeds 8388608 bytes";
constexpr std::string_view kUnknownMethodText = "unknown method '";
constexpr std::string_view kInitializedNotification = "notifications/initialized";
constexpr std::string_view kMcpTransportBrowserShutdownIncomplete = "quorbelui: browser shutdown incomplete\n";
constexpr std::string_view kNeedsParams = "tools/call requires params";
constexpr std::string_view kUnknownTool = "unknown tool '";
constexpr std::string_view kActNeedsAction = "act requires an 'action' argument";
constexpr std::string_view kActNeedsProbe = "act requires a 'probe' argument";
constexpr std::string_view kSwapsStopped = "Automatic swap stopped after 3 swaps in this session.";
constexpr std::string_view kSwapRefused = "Automatic swap refused: ";
constexpr std::string_view kSwapFailed = "Automatic swap failed: ";

std::string errorLine(std::optional<MCPID> id, std::int64_t code, std::string message) {
  return encodeReplyLine(MCPResponse(std::move(id), std::nullopt, MCPError{code, std::move(message)}));
}

std::string resultLine(std::optional<MCPID> id, MCPResult result) {
  return encodeReplyLine(MCPResponse(std::move(id), std::move(result), std::nullopt));
}

std::optional<std::string> stringArg(const MCPArguments& arguments, const char* name) {
  auto it = arguments.find(name);
  return it == arguments.end() ? std::nullopt : it->second.stringValue();
}
std::optional<bool> boolArg(const MCPArguments& arguments, const char* name) {
  auto it = arguments.find(name);
  return it == arguments.end() ? std::nullopt : it->second.boolValue();
}
std::optional<double> numberArg(const MCPArguments& arguments, const char* name) {
  auto it = arguments.find(name);
  return it == arguments.end() ? std::nullopt : it->second.numberValue();
}

// The arguments every tool shares, whatever its schema declares; a value of
// another kind counts as absent.
void readSharedArguments(const MCPArguments& arguments, DaemonRequest& request) {
  request.scenario = stringArg(arguments, "scenario");
  request.baseline = boolArg(arguments, "baseline");
  request.includeTree = boolArg(arguments, "include_tree");
  request.nodePath = stringArg(arguments, "node_path");
  request.crossValidate = boolArg(arguments, "cross_validate");
  request.pixels = boolArg(arguments, "pixels");
  request.runner = stringArg(arguments, "runner");
  request.subject = stringArg(arguments, "subject");
  request.act = stringArg(arguments, "act");
  request.denySystemAccess = boolArg(arguments, "deny_system_access");
}

}  // namespace

MCPTransport::MCPTransport(const QuorbelEngine& engine, const BuildGuard& build, MCPSwap swap,
                           std::optional<MCPResumeState> resume)
    : engine_(engine),
      build_(build),
      swap_(std::move(swap)),
      resume_(std::move(resume)),
      session_(resume_ ? resume_->session : MCPSessionSnapshot{}) {}

template <class Work>
auto MCPTransport::offLoop(Work work) {
  std::atomic<bool> done = false;
  auto future = std::async(std::launch::async, [&] {
    auto result = work();
    done = true;
    engine_.loop().post([] {});
    return result;
  });
  while (!done) engine_.loop().runUntil([&] { return done.load(); }, engine_.loop().now() + std::chrono::hours(1));
  return future.get();
}

void MCPTransport::closeWebSessions() const {
  if (!engine_.webSessions()) return;
  if (!engine_.webSessions()->closeAll().empty()) writeAllBytes(STDERR_FILENO, kMcpTransportBrowserShutdownIncomplete);
}

bool MCPTransport::serve(int input, int output) {
  std::string buffer;
  if (resume_) buffer = resume_->request + '\n' + resume_->buffered;
  bool skipping = false;  // inside a line that was too long, until its line feed
  InputReader reader(input, [this] { engine_.loop().post([] {}); });
  while (true) {
    std::size_t start = 0;
    while (true) {
      std::size_t end = buffer.find('\n', start);
      if (skipping) {
        if (end == std::string::npos) {
          start = buffer.size();
          break;
        }
        skipping = false;
        start = end + 1;
        continue;
      }
      if (end == std::string::npos) {
        if (buffer.size() - start > maximumLineBytes) {
          writeAllBytes(output, errorLine(std::nullopt, kParseError, std::string(kLineTooLong)));
          start = buffer.size();
          skipping = true;
        }
        break;
      }
      std::string_view line(buffer.data() + start, end - start);
      start = end + 1;
      if (line.size() > maximumLineBytes) {
        writeAllBytes(output, errorLine(std::nullopt, kParseError, std::string(kLineTooLong)));
        continue;
      }
      if (line.empty()) continue;
      if (swapIfStale(line, std::string_view(buffer).substr(start))) return true;
      if (std::optional<std::string> reply = respond(line)) writeAllBytes(output, *reply);
    }
    buffer.erase(0, start);
    // Input is read only once every line before it is answered, so a swap
    // hands over all that was read and the rest waits in the descriptor.
    reader.readNext();
    std::optional<std::string> chunk;
    while (!chunk)
      engine_.loop().runUntil([&] { return (chunk = reader.take()).has_value(); },
                              engine_.loop().now() + std::chrono::hours(1));
    if (chunk->empty()) break;
    buffer += *chunk;
  }
  closeWebSessions();
  return false;
}

std::optional<std::string> MCPTransport::respond(std::string_view line) {
  MCPRequest request;
  try {
    request = mcpRequestFromLine(line);
  } catch (const std::exception& error) {
    return errorLine(std::nullopt, kParseError, std::string(kParseErrorPrefix) + error.what());
  }
  if (!request.id) {
    if (request.method == kInitializedNotification)
      session_.withLock([](MCPSessionState::State& state) { state.snapshot.initialized = true; });
    return std::nullopt;
  }
  if (request.method == "initialize") return initialize(request, line);
  if (request.method == "tools/list") return resultLine(request.id, MCPToolList{MCPServer::tools()});
  if (request.method == "tools/call") return callTool(request);
  if (request.method == "ping") return resultLine(request.id, MCPEmpty{});
  return errorLine(request.id, kUnknownMethod, std::string(kUnknownMethodText) + request.method + "'");
}

std::string MCPTransport::initialize(const MCPRequest& request, std::string_view line) {
  InitializeEnvelope envelope = initializeEnvelopeFromLine(line).value_or(InitializeEnvelope{});
  session_.withLock([&](MCPSessionState::State& state) {
    state.snapshot.protocolVersion = envelope.protocolVersion;
    state.snapshot.clientName = envelope.clientName;
    state.snapshot.clientVersion = envelope.clientVersion;
  });
  MCPInitializeResult result{std::string(protocolVersion), MCPCapabilities{},
                             MCPServerInfo{std::string(serverName), std::string(serverVersion)}};
  return resultLine(request.id, std::move(result));
}

std::string MCPTransport::callTool(const MCPRequest& request) {
  if (std::optional<std::string> stale = build_.staleMessage()) {
    std::optional<std::string> notice =
        session_.withLock([](MCPSessionState::State& state) { return state.pendingNotice; });
    return toolErrorReply(request.id, notice ? *stale + " " + *notice : *stale);
  }
  if (!request.params) return toolErrorReply(request.id, std::string(kNeedsParams));
  std::optional<std::string> method = MCPServer::daemonMethod(request.params->name);
  if (!method) return toolErrorReply(request.id, std::string(kUnknownTool) + request.params->name + "'");
  const MCPArguments arguments = request.params->arguments.value_or(MCPArguments{});

  DaemonRequest daemonRequest;
  daemonRequest.method = *method;
  if (*method == "act") {
    std::optional<std::string> kind = stringArg(arguments, "action");
    if (!kind) return toolErrorReply(request.id, std::string(kActNeedsAction));
    std::optional<std::string> probe = stringArg(arguments, "probe");
    if (!probe) return toolErrorReply(request.id, std::string(kActNeedsProbe));
    daemonRequest.action = DaemonAction{*kind, *probe, stringArg(arguments, "text"), numberArg(arguments, "value")};
  }
  try {
    // Of the payloads the live, web, project-check and flow requests have
    // dispatcher fields so far; the other decoders still refuse arguments of
    // the wrong kind.
    MCPPayloads payloads = MCPServer::decodePayloads(*method, arguments);
    daemonRequest.live = std::move(payloads.live);
    daemonRequest.web = std::move(payloads.web);
    daemonRequest.simulator = std::move(payloads.simulator);
    daemonRequest.checkProject = std::move(payloads.checkProject);
    daemonRequest.flowRun = std::move(payloads.flowRun);
  } catch (const LiveRuntimeFailure& failure) {
    return toolErrorReply(request.id, failure.what());
  }
  readSharedArguments(arguments, daemonRequest);
  return toolCallReply(request.id, QuorbelDaemon::handle(daemonRequest, engine_));
}

bool MCPTransport::swapIfStale(std::string_view line, std::string_view rest) {
  std::optional<MCPRequest> request;
  try {
    request = mcpRequestFromLine(line);
  } catch (const std::exception&) {
    return false;
  }
  if (!request->id || request->method != "tools/call") return false;
  if (!build_.staleMessage()) return false;
  MCPSessionSnapshot snapshot = session_.snapshot();
  auto setNotice = [this](std::string notice) {
    session_.withLock([&](MCPSessionState::State& state) { state.pendingNotice = std::move(notice); });
  };
  if (snapshot.swaps >= maximumSwaps) {
    setNotice(std::string(kSwapsStopped));
    return false;
  }
  if (std::optional<std::string> reason = offLoop([this] { return swap_.refusal(); })) {
    setNotice(std::string(kSwapRefused) + *reason + ".");
    return false;
  }
  closeWebSessions();
  snapshot.swaps += 1;
  MCPResumeState handOver{snapshot, std::string(line), std::string(rest)};
  if (std::optional<std::string> failure = swap_.perform(handOver)) {
    setNotice(std::string(kSwapFailed) + *failure + ".");
    return false;
  }
  return true;
}

}  // namespace quorbelui::cli
