#pragma once
// The client end of one DevTools connection over a loopback WebSocket. Each
// command is one text frame with its own number and deadline; replies are
// matched by number; events feed the network and download tracking. The
// first error that ends the connection is kept, and every later command
// fails with it at once: a transport never reconnects.
//
// Any thread may call it, several at a time. One receive thread reads and
// handles frames in order once the first command is sent; one send thread
// writes the frames of commands that still wait. Each caller waits on its
// own completion, which only its own replies (or the connection's end) wake.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

#include "web/devtools/cdp_command.hpp"
#include "web/devtools/cdp_event_tracking.hpp"
#include "web/devtools/cdp_socket.hpp"
#include "web/devtools/cdp_value.hpp"
#include "web/devtools/devtools_endpoint.hpp"
#include "web/devtools/download_event.hpp"
#include "web/devtools/web_browser_error.hpp"

namespace quorbelui::web {

class CDPTransport {
 public:
  // Over any socket; never fails.
  explicit CDPTransport(std::shared_ptr<CDPSocket> socket);
  // A ws:// or wss:// address on 127.0.0.1, localhost or ::1 (any case, any
  // port and path); fails with invalidCDPRequest otherwise, connecting nothing.
  explicit CDPTransport(std::string_view websocketURL);
  // The browser target of a DevTools endpoint: port 1 to 65535 and a path
  // under "/devtools/browser/"; fails with invalidCDPRequest otherwise.
  explicit CDPTransport(const DevtoolsEndpoint& endpoint);
  // Ends the connection and waits for its threads.
  ~CDPTransport();
  CDPTransport(const CDPTransport&) = delete;
  CDPTransport& operator=(const CDPTransport&) = delete;

  // Sends one command and waits for its reply's result object. Fails with a
  // WebBrowserError: the connection's ending error, an invalid request, a
  // cancellation (the stop token, before or while waiting), the deadline, or
  // the browser's error object. Parameters are never logged: they may carry
  // secrets.
  CDPValue::Object send(const std::string& method, const CDPValue::Object& params,
                        std::chrono::steady_clock::duration timeout, const std::optional<std::string>& sessionID,
                        std::stop_token stop);
  // Sends the commands at once, all in flight together with one deadline,
  // and returns their result objects in order. The first failure to arrive
  // ends the others as cancelled and is thrown; no command is sent when the
  // batch is refused as a whole.
  std::vector<CDPValue::Object> sendAll(const std::vector<CDPCommand>& commands,
                                        std::chrono::steady_clock::duration timeout,
                                        const std::optional<std::string>& sessionID, std::stop_token stop);
  // Ends the connection ("closed by caller" unless it had ended already) and
  // waits until the socket has closed. Never fails.
  void close();

  // Tracking built from events; readable after the connection has ended.
  void setNetworkRootFrame(const std::string& frameID, const std::string& sessionID);
  std::size_t pendingNetworkRequests(const std::string& sessionID);
  PageHindrance pageHindrance(const std::string& sessionID);
  std::map<std::string, DownloadEvent> snapshotDownloads();
  void clearDownloads();

 private:
  using Outcome = std::variant<CDPValue::Object, WebBrowserError>;
  // The caller of one send or one batch: only its own replies wake it.
  struct Waiter {
    explicit Waiter(std::size_t count) : outcomes(count), remaining(count) {}
    std::condition_variable_any woken;
    std::vector<std::optional<Outcome>> outcomes;
    std::size_t remaining;
    // The slot of the first failure to arrive.
    std::optional<std::size_t> firstFailure;
  };
  struct Pending {
    std::chrono::steady_clock::time_point deadline;
    std::string method;
    std::shared_ptr<Waiter> waiter;
    std::size_t slot;
  };
  struct Frame {
    std::int64_t id;
    std::string text;
  };

  // All with the lock held.
  void complete(std::int64_t id, Outcome outcome);
  void fail(const WebBrowserError& error);
  void startThreads();
  // Queues every command for one waiter; returns their ids in order.
  std::vector<std::int64_t> enqueue(const std::vector<CDPCommand>& commands, std::chrono::steady_clock::duration timeout,
                                    const std::optional<std::string>& sessionID, std::stop_token stop,
                                    const std::shared_ptr<Waiter>& waiter);
  // Waits until every command has ended or one failed; the others then end
  // as cancelled, or timed out when the deadline passed.
  void await(std::unique_lock<std::mutex>& lock, const std::vector<std::int64_t>& ids,
             const std::vector<CDPCommand>& commands, Waiter& waiter, std::stop_token stop);

  void receiveLoop();
  void sendLoop(std::stop_token stop);
  void handleText(const std::string& text);

  const std::shared_ptr<CDPSocket> socket_;
  std::mutex mutex_;
  // Wakes the send thread when frames wait.
  std::condition_variable_any outgoingChanged_;
  std::int64_t nextID_ = 1;
  std::map<std::int64_t, Pending> pending_;
  std::optional<WebBrowserError> terminalError_;
  CDPEventTracking tracking_;
  std::deque<Frame> outgoing_;
  std::thread receiver_;
  std::jthread sender_;
};

}  // namespace quorbelui::web
