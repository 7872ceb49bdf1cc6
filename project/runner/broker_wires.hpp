#pragma once
// The two wires of the runner broker, newline-delimited JSON both: MCP
// (JSON-RPC over a pair of byte streams) and the daemon's (over a Unix
// stream socket). A line is the bytes before a newline; a carriage return
// stays part of it. Towards clients the broker reads request lines and
// writes reply lines; towards the consumer host it writes one request line
// and reads one reply line.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace quorbelui::cli::BrokerWires {

enum class Wire : std::uint8_t { mcp, daemon };

// Limits and time-outs of both wires; tests shorten them.
struct Limits {
  std::size_t chunkBytes = 4096;          // every read, and the largest single write
  std::size_t maxPendingBytes = 1048576;  // unconsumed bytes of a client or of a host reply
  int pollMilliseconds = 200;
  double clientIdleSeconds = 10;  // a connection without a complete line for this long is closed
  double readinessSeconds = 10;   // a daemon host must listen within this
  double readinessStepSeconds = 0.025;
  double writeSeconds = 60;  // to write one byte string
  double replySeconds = 60;  // to receive one reply line
};

using ShouldStop = std::function<bool()>;
// Answers one request line (without its newline) with a reply line (with
// its newline), or nothing.
using LineHandler = std::function<std::optional<std::string>(const std::string& line)>;

// What the broker reads of a line: whether it is a JSON object, its String
// "method", and its "id" as compact JSON text.
struct LineShape {
  bool object = false;
  std::optional<std::string> method;
  std::optional<std::string> id;
};
LineShape lineShape(std::string_view line);

// The broker's own reply for a request it cannot relay: "consumer-unavailable: "
// and the reason, in the wire's error form, with the request's id (null
// when it has none), keys sorted; ends with a newline.
std::string unavailableResponse(Wire wire, std::string_view request, std::string_view reason);

// Writes every byte within the write deadline, non-blocking meanwhile (the
// descriptor's flags are restored). Throws RunnerBrokerFailure.
void writeAll(std::string_view bytes, int fd, const ShouldStop& shouldStop, const Limits& limits = {});

// A connected socket to a daemon host, checked to be this user's process
// `peer`. Throws RunnerBrokerFailure.
int connectSocket(const std::string& path, std::optional<pid_t> peer);

// Reads until `pending` holds a newline, then takes the line (newline
// included) out of it; bytes after it stay. Throws RunnerBrokerFailure.
std::string readReplyLine(int fd, std::string& pending, const ShouldStop& shouldStop, const Limits& limits = {});

// Serves request lines from `input` until its end, a buffer over the limit,
// a failed reply write or `shouldStop`; a connection that is not persistent
// also ends after the idle limit without a complete line.
void serve(int input, int output, const LineHandler& handle, bool persistent, const ShouldStop& shouldStop,
           const Limits& limits = {});

// The private folder of host sockets: $XDG_RUNTIME_DIR/quorbelui when that
// is set, else <home>/.quorbelui/hosts; created 0700, refused when another
// user owns it or others may enter it. Throws RunnerBrokerFailure.
std::string hostSocketFolder(const std::map<std::string, std::string>& environment);
// "<folder>/qbl-host-<UUID>.sock", refused when something lies there already.
std::string freshHostSocketPath(const std::map<std::string, std::string>& environment);

}  // namespace quorbelui::cli::BrokerWires
