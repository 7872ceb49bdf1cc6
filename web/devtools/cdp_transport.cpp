#include "web/devtools/cdp_transport.hpp"

#include <limits>
#include <system_error>
#include <utility>

#include "web/devtools/cdp_envelope.hpp"
#include "web/devtools/websocket_cdp_socket.hpp"
#include "web/devtools/websocket_url.hpp"

namespace quorbelui::web {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kCdpTransportNotLoopback =
    "external CDP WebSocket must use ws:// or wss:// on loopback (127.0.0.1/localhost)";
constexpr std::string_view kBadEndpoint = "invalid browser WebSocket endpoint";
constexpr std::string_view kBadRequest = "positive timeout and nonempty method required";
constexpr std::string_view kBadParameters = "parameters are not valid JSON";
constexpr std::string_view kClosedByCaller = "closed by caller";
constexpr std::string_view kMalformed = "malformed CDP envelope";
constexpr std::string_view kNeitherIdNorMethod = "envelope has neither id nor event method";
constexpr std::string_view kNotExactlyOne = "reply must contain exactly one result or error";
constexpr std::string_view kBrowserPathPrefix = "/devtools/browser/";
// errno values are the POSIX domain, as the platform's socket layer names it.
constexpr std::string_view kPosixDomain = "POSIX";

bool isOneOf(const std::string& text, std::initializer_list<std::string_view> choices) {
  for (std::string_view choice : choices)
    if (text == choice) return true;
  return false;
}

std::shared_ptr<CDPSocket> loopbackSocket(std::string_view websocketURL) {
  std::optional<WebSocketURL> url = WebSocketURL::parse(websocketURL);
  if (!url || !isOneOf(url->scheme, {"ws", "wss"}) || !isOneOf(url->host, {"127.0.0.1", "localhost", "::1"}))
    throw WebBrowserError::invalidCDPRequest(std::string(kCdpTransportNotLoopback));
  return std::make_shared<WebSocketCDPSocket>(*url);
}

std::shared_ptr<CDPSocket> browserSocket(const DevtoolsEndpoint& endpoint) {
  std::optional<WebSocketURL> url;
  if (endpoint.port >= 1 && endpoint.port <= 65535 && endpoint.browserPath.starts_with(kBrowserPathPrefix))
    url = WebSocketURL::parse(endpoint.websocketURL());
  if (!url) throw WebBrowserError::invalidCDPRequest(std::string(kBadEndpoint));
  return std::make_shared<WebSocketCDPSocket>(*url);
}

// A socket's failure as the error that ends the connection: a web error
// stays as it is; a system error is its domain and code.
WebBrowserError connectionError(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const WebBrowserError& error) {
    return error;
  } catch (const std::system_error& error) {
    const std::error_category& category = error.code().category();
    std::string domain = category == std::generic_category() || category == std::system_category()
                             ? std::string(kPosixDomain)
                             : std::string(category.name());
    return WebBrowserError::cdpConnectionClosed(domain + " (" + std::to_string(error.code().value()) + ")");
  } catch (const std::exception& error) {
    return WebBrowserError::cdpConnectionClosed(error.what());
  }
}

Clock::time_point deadlineAfter(Clock::duration timeout) {
  Clock::time_point now = Clock::now();
  return timeout >= Clock::time_point::max() - now ? Clock::time_point::max() : now + timeout;
}

}  // namespace

CDPTransport::CDPTransport(std::shared_ptr<CDPSocket> socket) : socket_(std::move(socket)) {}
CDPTransport::CDPTransport(std::string_view websocketURL) : CDPTransport(loopbackSocket(websocketURL)) {}
CDPTransport::CDPTransport(const DevtoolsEndpoint& endpoint) : CDPTransport(browserSocket(endpoint)) {}

CDPTransport::~CDPTransport() {
  socket_->close();
  if (receiver_.joinable()) receiver_.join();
  if (sender_.joinable()) {
    sender_.request_stop();
    sender_.join();
  }
}

CDPValue::Object CDPTransport::send(const std::string& method, const CDPValue::Object& params, Clock::duration timeout,
                                    const std::optional<std::string>& sessionID, std::stop_token stop) {
  return std::move(sendAll({CDPCommand{method, params}}, timeout, sessionID, std::move(stop)).front());
}

std::vector<CDPValue::Object> CDPTransport::sendAll(const std::vector<CDPCommand>& commands, Clock::duration timeout,
                                                    const std::optional<std::string>& sessionID,
                                                    std::stop_token stop) {
  if (commands.empty()) return {};
  auto waiter = std::make_shared<Waiter>(commands.size());
  std::unique_lock lock(mutex_);
  const std::vector<std::int64_t> ids = enqueue(commands, timeout, sessionID, stop, waiter);
  await(lock, ids, commands, *waiter, stop);
  if (waiter->firstFailure) throw std::get<WebBrowserError>(*waiter->outcomes[*waiter->firstFailure]);
  std::vector<CDPValue::Object> results;
  results.reserve(commands.size());
  for (std::optional<Outcome>& outcome : waiter->outcomes)
    results.push_back(std::get<CDPValue::Object>(std::move(*outcome)));
  return results;
}

std::vector<std::int64_t> CDPTransport::enqueue(const std::vector<CDPCommand>& commands, Clock::duration timeout,
                                                const std::optional<std::string>& sessionID, std::stop_token stop,
                                                const std::shared_ptr<Waiter>& waiter) {
  if (terminalError_) throw *terminalError_;
  const auto room = static_cast<std::size_t>(std::numeric_limits<std::int64_t>::max() - nextID_);
  if (timeout <= Clock::duration::zero() || room < commands.size())
    throw WebBrowserError::invalidCDPRequest(std::string(kBadRequest));
  for (const CDPCommand& command : commands)
    if (command.method.empty()) throw WebBrowserError::invalidCDPRequest(std::string(kBadRequest));
  if (stop.stop_requested()) throw WebBrowserError::cdpRequestCancelled(commands.front().method);

  // Every command uses up its number, also one whose parameters cannot be written.
  std::vector<Frame> frames;
  frames.reserve(commands.size());
  for (const CDPCommand& command : commands) {
    const std::int64_t id = nextID_++;
    try {
      frames.push_back(Frame{id, writeCDPRequest(id, command.method, command.params, sessionID)});
    } catch (const foundation::JsonError&) {
      throw WebBrowserError::invalidCDPRequest(std::string(kBadParameters));
    }
  }
  startThreads();
  const Clock::time_point deadline = deadlineAfter(timeout);
  std::vector<std::int64_t> ids;
  ids.reserve(frames.size());
  for (std::size_t slot = 0; slot < frames.size(); ++slot) {
    ids.push_back(frames[slot].id);
    pending_.emplace(frames[slot].id, Pending{deadline, commands[slot].method, waiter, slot});
    outgoing_.push_back(std::move(frames[slot]));
  }
  outgoingChanged_.notify_one();
  return ids;
}

void CDPTransport::await(std::unique_lock<std::mutex>& lock, const std::vector<std::int64_t>& ids,
                         const std::vector<CDPCommand>& commands, Waiter& waiter, std::stop_token stop) {
  const Clock::time_point deadline = pending_.contains(ids.front()) ? pending_.at(ids.front()).deadline
                                                                    : Clock::time_point::max();
  const bool ended = waiter.woken.wait_until(lock, stop, deadline, [&] {
    return waiter.remaining == 0 || waiter.firstFailure.has_value();
  });
  for (std::size_t slot = 0; slot < ids.size(); ++slot) {
    if (waiter.outcomes[slot]) continue;
    const std::string& method = commands[slot].method;
    complete(ids[slot], ended || stop.stop_requested() ? WebBrowserError::cdpRequestCancelled(method)
                                                       : WebBrowserError::cdpRequestTimedOut(method));
  }
}

void CDPTransport::close() {
  {
    std::lock_guard lock(mutex_);
    fail(WebBrowserError::cdpConnectionClosed(std::string(kClosedByCaller)));
  }
  socket_->close();
}

void CDPTransport::setNetworkRootFrame(const std::string& frameID, const std::string& sessionID) {
  std::lock_guard lock(mutex_);
  tracking_.setNetworkRootFrame(frameID, sessionID);
}

std::size_t CDPTransport::pendingNetworkRequests(const std::string& sessionID) {
  std::lock_guard lock(mutex_);
  return tracking_.pendingNetworkRequests(sessionID);
}

PageHindrance CDPTransport::pageHindrance(const std::string& sessionID) {
  std::lock_guard lock(mutex_);
  return tracking_.pageHindrance(sessionID);
}

std::map<std::string, DownloadEvent> CDPTransport::snapshotDownloads() {
  std::lock_guard lock(mutex_);
  return tracking_.snapshotDownloads();
}

void CDPTransport::clearDownloads() {
  std::lock_guard lock(mutex_);
  tracking_.clearDownloads();
}

void CDPTransport::complete(std::int64_t id, Outcome outcome) {
  auto found = pending_.find(id);
  if (found == pending_.end()) return;
  Waiter& waiter = *found->second.waiter;
  const std::size_t slot = found->second.slot;
  if (!waiter.firstFailure && std::holds_alternative<WebBrowserError>(outcome)) waiter.firstFailure = slot;
  waiter.outcomes[slot] = std::move(outcome);
  --waiter.remaining;
  pending_.erase(found);
  waiter.woken.notify_one();
}

void CDPTransport::fail(const WebBrowserError& error) {
  if (terminalError_) return;
  terminalError_ = error;
  while (!pending_.empty()) complete(pending_.begin()->first, error);
  outgoing_.clear();
}

void CDPTransport::startThreads() {
  if (receiver_.joinable()) return;
  receiver_ = std::thread([this] { receiveLoop(); });
  sender_ = std::jthread([this](std::stop_token stop) { sendLoop(stop); });
}

void CDPTransport::receiveLoop() {
  for (;;) {
    std::string text;
    try {
      text = socket_->receiveText();
    } catch (...) {
      WebBrowserError error = connectionError(std::current_exception());
      std::lock_guard lock(mutex_);
      fail(error);
      break;
    }
    handleText(text);
    std::lock_guard lock(mutex_);
    if (terminalError_) break;
  }
  socket_->close();
}

void CDPTransport::sendLoop(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (!outgoingChanged_.wait(lock, stop, [&] { return !outgoing_.empty(); })) return;
    Frame frame = std::move(outgoing_.front());
    outgoing_.pop_front();
    // A command that ended before its frame left sends nothing.
    if (!pending_.contains(frame.id)) continue;
    lock.unlock();
    std::exception_ptr failure;
    try {
      socket_->sendText(frame.text);
    } catch (...) {
      failure = std::current_exception();
    }
    lock.lock();
    // A failed write ends the connection only while its command still waits.
    if (failure && pending_.contains(frame.id)) {
      fail(connectionError(failure));
      lock.unlock();
      socket_->close();
      lock.lock();
    }
  }
}

void CDPTransport::handleText(const std::string& text) {
  std::optional<CDPResponse> response;
  try {
    response = readCDPResponse(text);
  } catch (const foundation::JsonError&) {
  }
  std::lock_guard lock(mutex_);
  if (terminalError_) return;
  if (!response) return fail(WebBrowserError::invalidCDPResponse(std::string(kMalformed)));
  if (!response->id) {
    tracking_.handle(CDPEvent{response->method, response->sessionId, response->params});
    if (!response->method) fail(WebBrowserError::invalidCDPResponse(std::string(kNeitherIdNorMethod)));
    return;
  }
  if (response->result.has_value() == response->error.has_value())
    return fail(WebBrowserError::invalidCDPResponse(std::string(kNotExactlyOne)));
  auto found = pending_.find(*response->id);
  if (found == pending_.end()) return;
  if (Clock::now() >= found->second.deadline)
    complete(found->first, WebBrowserError::cdpRequestTimedOut(found->second.method));
  else if (response->error)
    complete(found->first, WebBrowserError::cdpError(response->error->code, response->error->message));
  else
    complete(found->first, std::move(*response->result));
}

}  // namespace quorbelui::web
