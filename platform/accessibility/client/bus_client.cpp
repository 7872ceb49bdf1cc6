#include "platform/accessibility/client/bus_client.hpp"

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/accessibility/protocol/limits.hpp"
#include "platform/accessibility/session/bus_folder.hpp"
#include "platform/foundation/error.hpp"

namespace quorbelui::platform::accessibility {

namespace {

// A socket file of ours that refuses connections belongs to a process that died.
void removeIfStale(const std::filesystem::path& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode) && status.st_uid == ::getuid())
    ::unlink(path.c_str());
}

std::optional<ui::Size> pixelSize(const AxReply& reply) {
  if (reply.code != AxCode::success || !reply.value) return std::nullopt;
  const ui::Size* size = std::get_if<ui::Size>(&*reply.value);
  if (size == nullptr) return std::nullopt;
  return *size;
}

}  // namespace

BusClient::BusClient(std::filesystem::path folder, long pid, BusTimeouts timeouts)
    : folder_(std::move(folder)), pid_(pid), timeouts_(timeouts), buffer_(BusLimits::replyLine) {}

AxReply BusClient::fail(AxError code) {
  if (code == AxCode::failure) {
    socket_ = SocketHandle();
    buffer_ = LineBuffer(BusLimits::replyLine);
  }
  AxReply reply;
  reply.code = code;
  return reply;
}

AxError BusClient::connect() {
  if (socket_) return AxCode::success;
  if (!isTrustedFolder(folder_)) return AxCode::apiDisabled;
  std::filesystem::path path = socketPath(folder_, pid_);
  std::optional<SocketHandle> socket = connectTo(path, timeouts_.connect);
  if (!socket) {
    if (errno == ECONNREFUSED) removeIfStale(path);
    return AxCode::cannotComplete;
  }
  std::optional<PeerCredentials> peer = peerCredentials(socket->fd());
  if (!peer || peer->pid != pid_ || peer->uid != ::getuid()) return AxCode::cannotComplete;
  setSendTimeout(socket->fd(), timeouts_.reply);
  socket_ = std::move(*socket);
  buffer_ = LineBuffer(BusLimits::replyLine);
  return AxCode::success;
}

std::optional<AxReply> BusClient::readLine(std::chrono::steady_clock::time_point deadline, AxError& code) {
  for (;;) {
    if (std::optional<std::string> line = buffer_.takeLine()) {
      try {
        return decodeReply(*line);
      } catch (const Error&) {
        code = AxCode::failure;
        fail(code);
        return std::nullopt;
      }
    }
    if (buffer_.breached()) {
      code = AxCode::failure;
      fail(code);
      return std::nullopt;
    }
    std::string chunk;
    ReadOutcome outcome = readSome(socket_.fd(), chunk, deadline);
    if (outcome == ReadOutcome::timedOut) {
      code = AxCode::cannotComplete;
      return std::nullopt;
    }
    if (outcome != ReadOutcome::data) {
      // The application went away: the next request connects afresh.
      socket_ = SocketHandle();
      code = AxCode::cannotComplete;
      return std::nullopt;
    }
    buffer_.append(chunk);
  }
}

AxReply BusClient::request(AxRequest request, std::string* pixels) {
  if (AxError code = connect(); code != AxCode::success) return fail(code);
  request.id = nextId_++;
  if (!sendAll(socket_.fd(), encodeRequest(request))) {
    socket_ = SocketHandle();
    return fail(AxCode::cannotComplete);
  }
  auto deadline = std::chrono::steady_clock::now() + timeouts_.reply;
  for (;;) {
    AxError code = AxCode::success;
    std::optional<AxReply> reply = readLine(deadline, code);
    if (!reply) {
      // Pixels of a late capture would arrive where lines are expected.
      if (request.op == "capture") socket_ = SocketHandle();
      return fail(code);
    }
    if (reply->event) continue;
    // A refusal before reading (another user, too many connections) carries id 0.
    if (reply->id == 0 && reply->code != AxCode::success) {
      socket_ = SocketHandle();
      return *reply;
    }
    if (reply->id != request.id) continue;
    if (request.op != "capture") return *reply;
    std::optional<ui::Size> size = pixelSize(*reply);
    if (!size) return *reply;
    if (!(size->width >= 1 && size->height >= 1 && size->width <= BusLimits::captureSide &&
          size->height <= BusLimits::captureSide && size->width == double(long(size->width)) &&
          size->height == double(long(size->height))))
      return fail(AxCode::failure);
    std::size_t bytes = std::size_t(size->width) * std::size_t(size->height) * 4;
    // The pixels go straight from the socket into their string: they are large.
    std::string data = buffer_.takeAtMost(bytes);
    std::size_t have = data.size();
    data.resize(bytes);
    while (have < bytes) {
      std::size_t got = 0;
      ReadOutcome outcome = readInto(socket_.fd(), data.data() + have, bytes - have, got, deadline);
      if (outcome != ReadOutcome::data) {
        // The rest of the pixels would arrive where lines are expected.
        socket_ = SocketHandle();
        buffer_ = LineBuffer(BusLimits::replyLine);
        return fail(AxCode::cannotComplete);
      }
      have += got;
    }
    if (pixels != nullptr) *pixels = std::move(data);
    return *reply;
  }
}

}  // namespace quorbelui::platform::accessibility
