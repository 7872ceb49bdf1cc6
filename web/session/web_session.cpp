#include "web/session/web_session.hpp"

#include "platform/foundation/unicode.hpp"
#include "web/devtools/web_browser_error.hpp"
#include "web/session/page_failure_cause.hpp"

namespace quorbelui::web {
namespace {

constexpr const char* kClosed = "session is closed";
constexpr const char* kBusy = "session is busy; wait for its current operation";
constexpr const char* kFrameDetached = "target frame was detached; render again";

// "Browser.close" gets a fixed deadline and the browser a fixed grace.
constexpr double kBrowserCloseSeconds = 2;
constexpr double kWebSessionTerminateGrace = 1;
// A page that leaves a trivial evaluation unanswered this long is busy.
constexpr double kPageProbeSeconds = 1;

}  // namespace

WebSession::WebSession(WebSessionParts parts, WebSessionHooks hooks)
    : profile_(std::move(parts.profile)),
      browser_(std::move(parts.browser)),
      transport_(std::move(parts.transport)),
      pageSessionID_(std::move(parts.pageSessionID)),
      lock_(std::move(parts.lock)),
      credentials_(std::move(parts.credentials)),
      viewport_(parts.viewport),
      hooks_(std::move(hooks)),
      currentURL_(std::move(parts.currentURL)) {}

WebSession::~WebSession() {
  std::optional<std::shared_future<void>> running;
  {
    const std::lock_guard lock(mutex_);
    running = closingTask_;
  }
  if (running) running->wait();
  if (isClosed()) return;
  try {
    releaseResources();
  } catch (...) {
    // The browser may still use the profile: the lock is kept for the rest
    // of the process on purpose.
    if (lock_) lock_->holdUntilProcessExit();
  }
}

void WebSession::releaseResources() {
  transport_->close();
  try {
    credentials_->close();
  } catch (...) {
  }
  browser_->terminate(kWebSessionTerminateGrace);
  if (lock_) lock_->release();
}

double WebSession::consumerShutdownGrace(double timeoutScale) { return timeoutScale * 10 + 20 + 15; }

std::chrono::steady_clock::duration WebSession::commandTimeout() const { return seconds(5 * hooks_.timeoutScale); }

void WebSession::close() {
  std::unique_lock lock(mutex_);
  if (closingTask_) {
    const std::shared_future<void> running = *closingTask_;
    lock.unlock();
    running.get();
    return;
  }
  if (closed_) return;
  closed_ = true;
  const std::shared_future<void> task = std::async(std::launch::async, [this] { closingBody(); }).share();
  closingTask_ = task;
  lock.unlock();
  try {
    task.get();
  } catch (...) {
    lock.lock();
    closed_ = false;
    closingTask_.reset();
    throw normalizeWebError(std::current_exception());
  }
  lock.lock();
  secrets_.clear();
  closingTask_.reset();
}

void WebSession::closingBody() {
  const bool attached = browser_->isAttached();
  if (!attached) {
    try {
      transport_->send("Browser.close", {}, seconds(kBrowserCloseSeconds), std::nullopt, {});
    } catch (...) {
    }
  }
  credentials_->close();
  if (!attached) browser_->awaitExit(hooks_.timeoutScale * 10);
  transport_->close();
  browser_->terminate(kWebSessionTerminateGrace);
  if (lock_) lock_->release();
}

bool WebSession::checkBrowserAlive() {
  {
    std::unique_lock lock(mutex_);
    if (closingTask_) {
      const std::shared_future<void> running = *closingTask_;
      lock.unlock();
      running.get();
      lock.lock();
    }
    if (closed_) return false;
  }
  if (browser_->process().isRunning()) return !isClosed();
  close();
  return false;
}

WebSessionInfo WebSession::info() const {
  const std::lock_guard lock(mutex_);
  std::string url = hooks_.safeURL ? hooks_.safeURL(currentURL_, secrets_) : currentURL_;
  return WebSessionInfo{profile_, browser_->pid(), std::move(url)};
}

void WebSession::begin() {
  const std::lock_guard lock(mutex_);
  if (closed_) throw WebBrowserError::invalidWebOperation(kClosed);
  if (busy_) throw WebBrowserError::invalidWebOperation(kBusy);
  busy_ = true;
}

void WebSession::end() {
  const std::lock_guard lock(mutex_);
  busy_ = false;
}

void WebSession::fail(std::stop_token stop, std::exception_ptr error) {
  const bool alive = checkBrowserAlive();
  if (stop.stop_requested() && alive) close();
  WebBrowserError failure = normalizeWebError(error);
  if (alive && !stop.stop_requested())
    failure = explainPageFailure(*transport_, pageSessionID_, std::move(failure),
                                 seconds(kPageProbeSeconds * hooks_.timeoutScale));
  if (isUnansweredPage(failure)) unanswered_ = true;
  throw failure;
}

bool WebSession::isUnanswered() const { return unanswered_; }

std::string WebSession::frameSessionID(const SemanticNode& node) const {
  const AttributeValue* frame = node.attribute("web.frame");
  const std::string* frameID = frame != nullptr ? frame->stringIf() : nullptr;
  if (frameID == nullptr) throw WebBrowserError::invalidWebOperation(kFrameDetached);
  const std::lock_guard lock(mutex_);
  const auto found = frameSessions_.find(*frameID);
  if (found == frameSessions_.end()) throw WebBrowserError::invalidWebOperation(kFrameDetached);
  return found->second;
}

std::string WebSession::currentURL() const {
  const std::lock_guard lock(mutex_);
  return currentURL_;
}

void WebSession::setCurrentURL(std::string url) {
  const std::lock_guard lock(mutex_);
  currentURL_ = std::move(url);
}

std::vector<std::string> WebSession::secrets() const {
  const std::lock_guard lock(mutex_);
  return secrets_;
}

void WebSession::addSecret(std::string secret) {
  // Texts read from the browser arrive in NFC; a secret typed in another
  // form is redacted in both.
  std::string composed = foundation::toNFC(secret);
  const std::lock_guard lock(mutex_);
  if (composed != secret) secrets_.push_back(std::move(secret));
  secrets_.push_back(std::move(composed));
}

std::map<std::string, std::string> WebSession::frameSessions() const {
  const std::lock_guard lock(mutex_);
  return frameSessions_;
}

void WebSession::setFrameSessions(std::map<std::string, std::string> sessions) {
  const std::lock_guard lock(mutex_);
  frameSessions_ = std::move(sessions);
}

std::map<std::string, std::string> WebSession::remoteSessions() const {
  const std::lock_guard lock(mutex_);
  return remoteSessions_;
}

void WebSession::setRemoteSessions(std::map<std::string, std::string> sessions) {
  const std::lock_guard lock(mutex_);
  remoteSessions_ = std::move(sessions);
}

std::string WebSession::colorScheme() const {
  const std::lock_guard lock(mutex_);
  return colorScheme_;
}

void WebSession::setColorScheme(std::string scheme) {
  const std::lock_guard lock(mutex_);
  colorScheme_ = std::move(scheme);
}

bool WebSession::reduceMotionRequested() const {
  const std::lock_guard lock(mutex_);
  return reduceMotionRequested_;
}

void WebSession::setReduceMotionRequested(bool requested) {
  const std::lock_guard lock(mutex_);
  reduceMotionRequested_ = requested;
}

bool WebSession::isBusy() const {
  const std::lock_guard lock(mutex_);
  return busy_;
}

bool WebSession::isClosed() const {
  const std::lock_guard lock(mutex_);
  return closed_;
}

}  // namespace quorbelui::web
