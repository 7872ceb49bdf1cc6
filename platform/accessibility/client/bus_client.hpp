#pragma once
// A client's connection to one application's socket. It connects within 1 s
// and waits 3 s for each answer; either failing, or a peer that is not the
// socket's pid and our uid, gives cannotComplete (a socket of ours that no one
// serves any more is removed). A reply over the limits or out of form gives
// failure and closes the connection, which the next request opens afresh.
// Late replies to requests that timed out are skipped.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/accessibility/protocol/bus_messages.hpp"
#include "platform/accessibility/protocol/line_buffer.hpp"
#include "platform/accessibility/protocol/unix_socket.hpp"

namespace quorbelui::platform::accessibility {

struct BusTimeouts {
  std::chrono::milliseconds connect{1000};
  std::chrono::milliseconds reply{3000};
};

class BusClient {
 public:
  BusClient(std::filesystem::path folder, long pid, BusTimeouts timeouts = {});

  long pid() const { return pid_; }
  // Sends the request (its id is set here) and waits for its reply; the code
  // tells what failed. A capture's pixels land in `pixels`.
  AxReply request(AxRequest request, std::string* pixels = nullptr);
  // Opens the connection now; success or the code of request().
  AxError connect();
  // The open connection's descriptor, for a reader that waits for pushed events.
  int fd() const { return socket_.fd(); }
  // The next pushed event or reply line, waiting until the deadline; none on
  // timeout, end or breach (code tells which).
  std::optional<AxReply> readLine(std::chrono::steady_clock::time_point deadline, AxError& code);

 private:
  AxReply fail(AxError code);

  std::filesystem::path folder_;
  long pid_;
  BusTimeouts timeouts_;
  SocketHandle socket_;
  LineBuffer buffer_;
  std::int64_t nextId_ = 1;
};

}  // namespace quorbelui::platform::accessibility
