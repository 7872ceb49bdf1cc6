#pragma once
// A web session over scripted parts: a sender that answers each method with
// a handler and records every command, a browser whose process lives until
// it is stopped, and credentials whose close can be made to fail.

#include <atomic>
#include <csignal>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "web/session/web_session.hpp"

namespace quorbelui::web::testing {

// The failure text of an action, or "passes".
inline std::string failureText(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& error) {
    return error.what();
  }
  return "passes";
}

struct SentCommand {
  std::string method;
  CDPValue::Object params;
  std::optional<std::string> sessionID;
};

class FakeSender final : public CDPSender {
 public:
  using Handler = std::function<CDPValue::Object(const SentCommand&, std::stop_token)>;

  CDPValue::Object send(const std::string& method, const CDPValue::Object& params, std::chrono::steady_clock::duration,
                        const std::optional<std::string>& sessionID, std::stop_token stop) override {
    SentCommand command{method, params, sessionID};
    Handler handler;
    {
      const std::lock_guard lock(mutex_);
      sent_.push_back(command);
      if (closed_) throw WebBrowserError::cdpConnectionClosed("closed by caller");
      const auto found = handlers_.find(method);
      if (found != handlers_.end()) handler = found->second;
    }
    return handler ? handler(command, stop) : CDPValue::Object{};
  }
  void close() override {
    const std::lock_guard lock(mutex_);
    closed_ = true;
  }
  void setNetworkRootFrame(const std::string& frameID, const std::string& sessionID) override {
    const std::lock_guard lock(mutex_);
    rootFrames_[sessionID] = frameID;
  }
  std::size_t pendingNetworkRequests(const std::string& sessionID) override {
    const std::lock_guard lock(mutex_);
    const auto found = pending_.find(sessionID);
    return found == pending_.end() ? 0 : found->second;
  }
  void setPendingRequests(const std::string& sessionID, std::size_t count) {
    const std::lock_guard lock(mutex_);
    pending_[sessionID] = count;
  }

  PageHindrance pageHindrance(const std::string& sessionID) override {
    const std::lock_guard lock(mutex_);
    const auto found = hindrances_.find(sessionID);
    return found == hindrances_.end() ? PageHindrance::none : found->second;
  }
  void setPageHindrance(const std::string& sessionID, PageHindrance hindrance) {
    const std::lock_guard lock(mutex_);
    hindrances_[sessionID] = hindrance;
  }

  std::map<std::string, DownloadEvent> snapshotDownloads() override {
    const std::lock_guard lock(mutex_);
    return downloads_;
  }
  void setDownload(const DownloadEvent& event) {
    const std::lock_guard lock(mutex_);
    downloads_[event.guid] = event;
  }

  void on(const std::string& method, Handler handler) {
    const std::lock_guard lock(mutex_);
    handlers_[method] = std::move(handler);
  }
  std::vector<SentCommand> sent() const {
    const std::lock_guard lock(mutex_);
    return sent_;
  }
  std::size_t count(const std::string& method) const {
    const std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const SentCommand& command : sent_) n += command.method == method ? 1 : 0;
    return n;
  }
  bool isClosed() const {
    const std::lock_guard lock(mutex_);
    return closed_;
  }
  std::map<std::string, std::string> rootFrames() const {
    const std::lock_guard lock(mutex_);
    return rootFrames_;
  }

 private:
  mutable std::mutex mutex_;
  std::map<std::string, Handler> handlers_;
  std::vector<SentCommand> sent_;
  std::map<std::string, std::string> rootFrames_;
  std::map<std::string, std::size_t> pending_;
  std::map<std::string, DownloadEvent> downloads_;
  std::map<std::string, PageHindrance> hindrances_;
  bool closed_ = false;
};

class FakeProcess final : public BrowserProcessIdentity {
 public:
  explicit FakeProcess(std::shared_ptr<std::atomic<bool>> running) : running_(std::move(running)) {}
  bool isRunning() override { return *running_; }
  void send(int) override { *running_ = false; }
  void cleanUp() override {}

 private:
  std::shared_ptr<std::atomic<bool>> running_;
};

// Shared with the test, which may kill the browser or make it refuse to die.
struct FakeBrowserState {
  std::atomic<bool> refusesToDie = false;
  std::atomic<int> terminations = 0;
  std::shared_ptr<std::atomic<bool>> running = std::make_shared<std::atomic<bool>>(true);
};

class FakeBrowser final : public HeadlessBrowser {
 public:
  FakeBrowser(std::int32_t pid, std::shared_ptr<FakeBrowserState> state)
      : HeadlessBrowser(pid, DevtoolsEndpoint{9222, "/devtools/browser/fake"}, "/nonexistent", false, false,
                        std::make_unique<FakeProcess>(state->running)),
        state_(std::move(state)) {}
  ~FakeBrowser() override { *state_->running = false; }
  void terminate(double) override {
    ++state_->terminations;
    if (state_->refusesToDie) throw WebBrowserError::processRefusedToDie(pid());
    *state_->running = false;
  }
  bool awaitExit(double) override { return !*state_->running; }

 private:
  std::shared_ptr<FakeBrowserState> state_;
};

class FakeCredentials final : public WebCredentials {
 public:
  explicit FakeCredentials(std::shared_ptr<std::atomic<int>> failures)
      : WebCredentials({}, "/nonexistent/.env.shared", std::nullopt), failures_(std::move(failures)) {}
  void close() override {
    if (failures_ && *failures_ > 0) {
      --*failures_;
      throw std::runtime_error("credential tool would not stop");
    }
    WebCredentials::close();
  }

 private:
  std::shared_ptr<std::atomic<int>> failures_;
};

// Everything a test needs to watch one fake session.
struct FakeSessionRig {
  FakeSender* sender = nullptr;
  std::shared_ptr<FakeBrowserState> browser = std::make_shared<FakeBrowserState>();
  std::shared_ptr<std::atomic<int>> credentialFailures = std::make_shared<std::atomic<int>>(0);
};

inline std::shared_ptr<WebSession> makeFakeSession(FakeSessionRig& rig, const std::string& profile = "t",
                                                   std::int32_t pid = 4242, const std::string& url = "http://a.test/",
                                                   WebSessionHooks hooks = {}) {
  auto sender = std::make_unique<FakeSender>();
  rig.sender = sender.get();
  WebSessionParts parts;
  parts.profile = profile;
  parts.browser = std::make_unique<FakeBrowser>(pid, rig.browser);
  parts.transport = std::move(sender);
  parts.pageSessionID = "PAGE";
  parts.credentials = std::make_unique<FakeCredentials>(rig.credentialFailures);
  parts.viewport = Rect{0, 0, 800, 600};
  parts.currentURL = url;
  return std::make_shared<WebSession>(std::move(parts), std::move(hooks));
}

}  // namespace quorbelui::web::testing
