#include "project/runner/broker_wires.hpp"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <simdjson.h>

#include "project/runner/runner_broker_failure.hpp"
#include "runtime/environment/home_folder.hpp"
#include "platform/foundation/json_writer.hpp"
#include "platform/foundation/random_id.hpp"

namespace quorbelui::cli::BrokerWires {
namespace {

namespace broker_wire_texts {
constexpr std::string_view kUnavailable = "consumer-unavailable: ";
constexpr std::string_view kFallbackReply = "{\"ok\":false,\"error\":\"consumer-unavailable\"}\n";
constexpr std::string_view kCannotConfigure = "cannot configure broker output";
constexpr std::string_view kWriteTimedOut = "broker output timed out or cancelled";
constexpr std::string_view kClosed = "consumer pipe/socket closed";
constexpr std::string_view kCannotCreateSocket = "cannot create consumer socket";
constexpr std::string_view kPathTooLong = "consumer socket path too long";
constexpr std::string_view kSocketUnavailable = "consumer socket unavailable";
constexpr std::string_view kForeignPeer = "consumer socket is held by another process";
constexpr std::string_view kShuttingDown = "broker shutting down";
constexpr std::string_view kExitedDuringRequest = "consumer exited during request; outcome unavailable";
constexpr std::string_view kResponseTooLarge = "consumer response exceeds limit";
constexpr std::string_view kReplyTimedOut = "consumer request timed out; outcome unavailable";
constexpr std::string_view kUnsafeFolder = "consumer socket folder is not private: ";
constexpr std::string_view kSocketTaken = "consumer socket path already in use: ";
}  // namespace broker_wire_texts
using namespace broker_wire_texts;

// Room for a socket path, its terminating NUL included.
constexpr std::size_t kSocketPathRoom = 104;

using Clock = std::chrono::steady_clock;

Clock::time_point after(double seconds) {
  return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

bool readable(int fd, int milliseconds) {
  pollfd entry{fd, POLLIN, 0};
  return ::poll(&entry, 1, milliseconds) > 0;
}

void writeRequestId(foundation::JsonWriter& out, const std::optional<std::string>& id) {
  out.key("id");
  if (!id) {
    out.null();
  } else if (!id->empty() && (id->front() == '{' || id->front() == '[')) {
    out.verbatim(*id);
  } else if (!id->empty() && id->front() == '"') {
    simdjson::dom::parser parser;
    std::string_view text;
    if (parser.parse(*id).get_string().get(text) == simdjson::SUCCESS) out.string(text);
    else out.null();
  } else {
    out.verbatim(*id);
  }
}

std::string unavailableText(Wire wire, std::string_view request, std::string_view reason) {
  const LineShape shape = lineShape(request);
  const std::string message = std::string(kUnavailable) + std::string(reason);
  const std::optional<std::string> id = shape.object ? shape.id : std::nullopt;
  foundation::JsonWriter out;
  out.beginObject();
  if (wire == Wire::daemon) {
    out.key("error");
    out.string(message);
    writeRequestId(out, id);
    out.key("ok");
    out.boolean(false);
  } else if (shape.method == "tools/call") {
    writeRequestId(out, id);
    out.key("jsonrpc");
    out.string("2.0");
    out.key("result");
    out.beginObject();
    out.key("content");
    out.beginArray();
    out.beginObject();
    out.key("text");
    out.string(message);
    out.key("type");
    out.string("text");
    out.endObject();
    out.endArray();
    out.key("isError");
    out.boolean(true);
    out.endObject();
  } else {
    out.key("error");
    out.beginObject();
    out.key("code");
    out.integer(-32000);
    out.key("message");
    out.string(message);
    out.endObject();
    writeRequestId(out, id);
    out.key("jsonrpc");
    out.string("2.0");
  }
  out.endObject();
  out.endDocument();
  return out.take();
}

struct FlagsRestored {
  int fd;
  int flags;
  ~FlagsRestored() { ::fcntl(fd, F_SETFL, flags); }
};

}  // namespace

LineShape lineShape(std::string_view line) {
  LineShape shape;
  simdjson::dom::parser parser;
  simdjson::dom::object object;
  if (parser.parse(line.data(), line.size()).get_object().get(object) != simdjson::SUCCESS) return shape;
  shape.object = true;
  std::string_view method;
  if (object["method"].get_string().get(method) == simdjson::SUCCESS) shape.method = std::string(method);
  simdjson::dom::element id;
  if (object["id"].get(id) == simdjson::SUCCESS) shape.id = simdjson::minify(id);
  return shape;
}

std::string unavailableResponse(Wire wire, std::string_view request, std::string_view reason) {
  try {
    return unavailableText(wire, request, reason);
  } catch (const std::exception&) {
    return std::string(kFallbackReply);
  }
}

void writeAll(std::string_view bytes, int fd, const ShouldStop& shouldStop, const Limits& limits) {
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) throw RunnerBrokerFailure(std::string(kCannotConfigure));
  FlagsRestored restore{fd, flags};
  const Clock::time_point deadline = after(limits.writeSeconds);
  std::size_t at = 0;
  while (at < bytes.size()) {
    if (shouldStop() || Clock::now() >= deadline) throw RunnerBrokerFailure(std::string(kWriteTimedOut));
    pollfd entry{fd, POLLOUT, 0};
    if (::poll(&entry, 1, limits.pollMilliseconds) <= 0) continue;
    const std::size_t size = std::min(limits.chunkBytes, bytes.size() - at);
    // A socket's reader gone is an error here, never a signal.
    struct stat status {};
    ssize_t wrote = ::fstat(fd, &status) == 0 && S_ISSOCK(status.st_mode)
                        ? ::send(fd, bytes.data() + at, size, MSG_NOSIGNAL)
                        : ::write(fd, bytes.data() + at, size);
    if (wrote > 0) {
      at += static_cast<std::size_t>(wrote);
    } else if (wrote == 0 || (errno != EINTR && errno != EAGAIN)) {
      throw RunnerBrokerFailure(std::string(kClosed));
    }
  }
}

int connectSocket(const std::string& path, std::optional<pid_t> peer) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw RunnerBrokerFailure(std::string(kCannotCreateSocket));
  if (path.size() + 1 > kSocketPathRoom) {
    ::close(fd);
    throw RunnerBrokerFailure(std::string(kPathTooLong));
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    throw RunnerBrokerFailure(std::string(kSocketUnavailable));
  }
  ucred credentials{};
  socklen_t size = sizeof credentials;
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 || credentials.uid != ::getuid() ||
      (peer && credentials.pid != *peer)) {
    ::close(fd);
    throw RunnerBrokerFailure(std::string(kForeignPeer));
  }
  return fd;
}

std::string readReplyLine(int fd, std::string& pending, const ShouldStop& shouldStop, const Limits& limits) {
  const Clock::time_point deadline = after(limits.replySeconds);
  std::string chunk(limits.chunkBytes, '\0');
  for (;;) {
    if (shouldStop()) throw RunnerBrokerFailure(std::string(kShuttingDown));
    if (std::size_t newline = pending.find('\n'); newline != std::string::npos) {
      std::string line = pending.substr(0, newline + 1);
      pending.erase(0, newline + 1);
      return line;
    }
    if (readable(fd, limits.pollMilliseconds)) {
      ssize_t got = ::read(fd, chunk.data(), chunk.size());
      if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (got <= 0) throw RunnerBrokerFailure(std::string(kExitedDuringRequest));
      pending.append(chunk.data(), static_cast<std::size_t>(got));
      if (pending.size() > limits.maxPendingBytes && pending.find('\n') == std::string::npos)
        throw RunnerBrokerFailure(std::string(kResponseTooLarge));
    }
    if (Clock::now() >= deadline && pending.find('\n') == std::string::npos)
      throw RunnerBrokerFailure(std::string(kReplyTimedOut));
  }
}

void serve(int input, int output, const LineHandler& handle, bool persistent, const ShouldStop& shouldStop,
           const Limits& limits) {
  std::string buffer;
  std::string chunk(limits.chunkBytes, '\0');
  Clock::time_point deadline = after(limits.clientIdleSeconds);
  while (!shouldStop()) {
    if (!readable(input, limits.pollMilliseconds)) {
      // A request may arrive in pieces: a connection ends only after the
      // idle limit without a complete line.
      if (!persistent && Clock::now() >= deadline) return;
      continue;
    }
    ssize_t got = ::read(input, chunk.data(), chunk.size());
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got <= 0) return;
    buffer.append(chunk.data(), static_cast<std::size_t>(got));
    if (buffer.size() > limits.maxPendingBytes) return;
    std::size_t newline;
    while ((newline = buffer.find('\n')) != std::string::npos) {
      std::string line = buffer.substr(0, newline);
      buffer.erase(0, newline + 1);
      if (line.empty()) continue;
      if (std::optional<std::string> reply = handle(line)) {
        try {
          writeAll(*reply, output, shouldStop, limits);
        } catch (const RunnerBrokerFailure&) {
          return;
        }
      }
      deadline = after(limits.clientIdleSeconds);
    }
    if (!persistent && Clock::now() >= deadline) return;
  }
}

std::string hostSocketFolder(const std::map<std::string, std::string>& environment) {
  auto runtime = environment.find("XDG_RUNTIME_DIR");
  const std::filesystem::path folder =
      runtime != environment.end() && !runtime->second.empty() && runtime->second.front() == '/'
          ? std::filesystem::path(runtime->second) / "quorbelui"
          : userHome() / ".quorbelui" / "hosts";
  std::error_code ignored;
  std::filesystem::create_directories(folder.parent_path(), ignored);
  ::mkdir(folder.c_str(), 0700);
  struct stat status {};
  if (::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::getuid() ||
      (status.st_mode & 077) != 0)
    throw RunnerBrokerFailure(std::string(kUnsafeFolder) + folder.string());
  return folder.string();
}

std::string freshHostSocketPath(const std::map<std::string, std::string>& environment) {
  const std::string path = hostSocketFolder(environment) + "/qbl-host-" + foundation::randomUuid() + ".sock";
  struct stat status {};
  if (::lstat(path.c_str(), &status) == 0) throw RunnerBrokerFailure(std::string(kSocketTaken) + path);
  if (path.size() + 1 > kSocketPathRoom) throw RunnerBrokerFailure(std::string(kPathTooLong));
  return path;
}

}  // namespace quorbelui::cli::BrokerWires
