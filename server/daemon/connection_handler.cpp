#include "server/daemon/connection_handler.hpp"

#include <algorithm>

#include <cerrno>
#include <chrono>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "server/daemon/quorbel_daemon.hpp"
#include "runtime/process/unix_socket_address.hpp"
#include "front_ends/web/web_operation_deadline.hpp"

namespace quorbelui::cli {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kConnectionHandlerMalformed = "malformed request: ";
constexpr std::string_view kStaleFallback = "{\"ok\":false,\"error\":\"build-replaced\"}\n";
constexpr std::string_view kUnencodableFallback = "{\"ok\":false,\"error\":\"response could not be encoded\"}\n";

constexpr auto kReadWait = std::chrono::milliseconds(200);
constexpr std::size_t kReadBytes = 4096;
constexpr auto kSendTimeout = std::chrono::seconds(2);
constexpr auto kReplyTime = std::chrono::seconds(5);

Clock::duration seconds(double value) {
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(value));
}

std::string encodeOr(const DaemonResponse& response, std::string_view fallback) {
  try {
    return QuorbelDaemon::encode(response);
  } catch (const std::exception&) {
    return std::string(fallback);
  }
}

// Writes the whole reply within the reply time; false when it gives up.
bool writeReply(int descriptor, std::string_view reply) {
  Clock::time_point deadline = Clock::now() + kReplyTime;
  while (!reply.empty()) {
    if (Clock::now() >= deadline) return false;
    ssize_t written = ::send(descriptor, reply.data(), reply.size(), MSG_NOSIGNAL);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    reply.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

enum class ReadOutcome { nothingYet, data, ended };

// Waits up to the read wait for data (or for serving to end) and reads what came.
ReadOutcome readSome(int descriptor, int wake, std::string& buffer) {
  pollfd watched[] = {{descriptor, POLLIN, 0}, {wake, POLLIN, 0}};
  int ready = ::poll(watched, 2, static_cast<int>(kReadWait.count()));
  if (ready <= 0) return ReadOutcome::nothingYet;
  if (watched[1].revents != 0) return ReadOutcome::ended;
  char chunk[kReadBytes];
  ssize_t count = ::read(descriptor, chunk, sizeof chunk);
  if (count < 0 && errno == EINTR) return ReadOutcome::nothingYet;
  if (count <= 0) return ReadOutcome::ended;
  buffer.append(chunk, static_cast<std::size_t>(count));
  return ReadOutcome::data;
}

// A web download or hand-off keeps its own, possibly longer, deadline.
double requestDeadline(const DaemonRequest& request, double standard) {
  if (!request.web) return standard;
  return std::max(standard, webOperationWaitSeconds(request.method, *request.web).value_or(standard));
}

}  // namespace

std::string respond(std::string_view line, const ConnectionContext& context) {
  if (std::optional<std::string> stale = context.build.staleMessage())
    return encodeOr(DaemonResponse::failure(std::nullopt, *stale), kStaleFallback);
  DaemonResponse response;
  try {
    DaemonRequest request = QuorbelDaemon::decode(line);
    response = context.runner.run(request, context.handler, requestDeadline(request, context.limits.requestSeconds));
  } catch (const foundation::JsonError& error) {
    response = DaemonResponse::failure(std::nullopt, std::string(kConnectionHandlerMalformed) + error.what());
  }
  return encodeOr(response, kUnencodableFallback);
}

void handleConnection(int descriptor, const ConnectionContext& context) {
  const ServingLimits& limits = context.limits;
  Clock::time_point start = Clock::now();
  Clock::time_point frameDeadline = start + seconds(limits.frameSeconds);
  Clock::time_point idleDeadline = start + seconds(limits.clientIdleSeconds);
  if (!setSocketTimeout(descriptor, SO_SNDTIMEO, kSendTimeout)) return;

  std::string buffer;
  std::size_t scanned = 0;  // bytes of the buffer known to hold no newline
  for (;;) {
    if (!context.goOn()) return;
    ReadOutcome outcome = readSome(descriptor, context.wakeDescriptor, buffer);
    Clock::time_point now = Clock::now();
    if (now >= idleDeadline || now >= frameDeadline) return;
    if (outcome == ReadOutcome::nothingYet) continue;
    if (outcome == ReadOutcome::ended) return;
    idleDeadline = now + seconds(limits.clientIdleSeconds);

    std::size_t lineStart = 0;
    for (;;) {
      const void* found = std::memchr(buffer.data() + scanned, '\n', buffer.size() - scanned);
      if (found == nullptr) break;
      std::size_t end = static_cast<std::size_t>(static_cast<const char*>(found) - buffer.data());
      std::string_view line(buffer.data() + lineStart, end - lineStart);
      lineStart = scanned = end + 1;
      if (line.size() > limits.maximumFrameBytes) return;
      if (line.empty()) continue;
      if (!writeReply(descriptor, respond(line, context))) return;
      // Lines already read wait for the next serving; a stop ends here.
      if (!context.goOn()) return;
      Clock::time_point answered = Clock::now();
      frameDeadline = answered + seconds(limits.frameSeconds);
      idleDeadline = answered + seconds(limits.clientIdleSeconds);
    }
    buffer.erase(0, lineStart);
    scanned = buffer.size();
    if (buffer.size() > limits.maximumFrameBytes) return;
  }
}

}  // namespace quorbelui::cli
