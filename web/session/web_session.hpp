#pragma once
// One browser page driven over DevTools for one named profile. The session
// owns the browser, its DevTools connection, the page's flat session, the
// profile lock and a credential resolver, and remembers the page's URL, its
// media emulation and every value typed into it.
//
// Any thread may call it. Its variable fields sit under one mutex that is
// never held while a DevTools command or a wait runs; the busy flag, not the
// mutex, keeps two operations apart (the second is refused at once). Every
// operation runs on its caller's thread and stops through a std::stop_token.
// Closing runs once on a thread of its own, shared by every caller that waits.

#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "kernel/tree/geometry.hpp"
#include "kernel/tree/semantic_node.hpp"
#include "web/browser/headless_browser.hpp"
#include "web/browser/process_environment.hpp"
#include "web/browser/profile_lock.hpp"
#include "web/browser/profile_registry.hpp"
#include "web/session/cdp_sender.hpp"
#include "web/session/normalize_web_error.hpp"
#include "web/session/web_credentials.hpp"
#include "web/session/web_session_info.hpp"

namespace quorbelui::web {

class WebSession;

// What a session takes from the layers beside it: the web time-out scale,
// the safe form of a URL cleaned of the session's secrets, the settled
// capture of the page as one tree, and the hit-test parameters of a point in
// the document of a node.
struct WebSessionHooks {
  double timeoutScale = 1;
  std::function<std::string(const std::string& url, const std::vector<std::string>& secrets)> safeURL;
  std::function<SemanticNode(WebSession& session, std::stop_token stop)> captureTree;
  std::function<CDPValue::Object(const SemanticNode& node, double x, double y)> documentHitTestParameters;
};

// The fixed parts of a session, handed over when it is built.
struct WebSessionParts {
  std::string profile;
  std::unique_ptr<HeadlessBrowser> browser;
  std::unique_ptr<CDPSender> transport;
  std::string pageSessionID;
  std::unique_ptr<ProfileLock> lock;
  std::unique_ptr<WebCredentials> credentials;
  Rect viewport;
  std::string currentURL;
};

// What a launch opens: a profile under a registry, its first URL, the
// caller's environment and the viewport.
struct WebSessionLaunch {
  std::string profile;
  std::string url;
  ProfileRegistry registry;
  EnvironmentTable environment;
  int width = 0;
  int height = 0;
  bool headed = false;
};

// A started browser whose page a launch still has to open.
struct StartedBrowser {
  std::string profile;
  std::string url;
  std::unique_ptr<HeadlessBrowser> browser;
  std::unique_ptr<CDPSender> transport;
  std::unique_ptr<ProfileLock> lock;
  std::unique_ptr<WebCredentials> credentials;
  int width = 0;
  int height = 0;
};

class WebSession {
 public:
  // Locks the profile, starts a browser on its folder, attaches to its page,
  // emulates the viewport and opens the URL. Every failure leaves no browser
  // running and the lock released, except a browser that refuses to die.
  static std::shared_ptr<WebSession> launch(const WebSessionLaunch& request, WebSessionHooks hooks,
                                            std::stop_token stop = {});
  // The part of a launch after the browser started: the page target, its
  // domains, the viewport and the first navigation.
  static std::shared_ptr<WebSession> openPage(StartedBrowser started, WebSessionHooks hooks, std::stop_token stop);

  WebSession(WebSessionParts parts, WebSessionHooks hooks);
  // A session dropped unclosed closes its transport and credentials, stops
  // its browser and releases its lock, ignoring failures.
  ~WebSession();
  WebSession(const WebSession&) = delete;
  WebSession& operator=(const WebSession&) = delete;

  // The grace that a consumer stopping a process with sessions allows:
  // scale × 10 + 20 + 15 seconds.
  static double consumerShutdownGrace(double timeoutScale);

  // Ends the session; safe to call any number of times and concurrently.
  void close();
  // True while the session is open and its browser runs; a session whose
  // browser died is closed by it.
  bool checkBrowserAlive();
  // Never fails; answers in every state.
  WebSessionInfo info() const;
  // Closes the transport and the credentials, stops the browser and releases
  // the lock, without marking the session closed; fails when the browser
  // refuses to die (the lock stays held). Repeating it does nothing more.
  void releaseResources();

  // Runs `body` as one operation: refused when closed or busy; on failure
  // the liveness check, a close when the caller stopped the operation on a
  // live browser, and the normalised error.
  template <class Body>
  auto operate(std::stop_token stop, Body&& body) -> decltype(body());

  // The DevTools session that serves the document of a node's frame.
  std::string frameSessionID(const SemanticNode& node) const;

  const std::string& profile() const { return profile_; }
  const HeadlessBrowser& browser() const { return *browser_; }
  CDPSender& transport() const { return *transport_; }
  const std::string& pageSessionID() const { return pageSessionID_; }
  WebCredentials& credentials() const { return *credentials_; }
  const Rect& viewport() const { return viewport_; }
  const WebSessionHooks& hooks() const { return hooks_; }
  // A DevTools command's deadline: 5 × scale seconds.
  std::chrono::steady_clock::duration commandTimeout() const;

  std::string currentURL() const;
  void setCurrentURL(std::string url);
  std::vector<std::string> secrets() const;
  // Keeps the secret's NFC form, and its own form too when that differs.
  void addSecret(std::string secret);
  std::map<std::string, std::string> frameSessions() const;
  void setFrameSessions(std::map<std::string, std::string> sessions);
  std::map<std::string, std::string> remoteSessions() const;
  void setRemoteSessions(std::map<std::string, std::string> sessions);
  std::string colorScheme() const;
  void setColorScheme(std::string scheme);
  bool reduceMotionRequested() const;
  void setReduceMotionRequested(bool requested);
  bool isBusy() const;
  bool isClosed() const;
  // An operation failed because the page stopped answering (a command's
  // deadline, a crashed renderer): the page is not worth reusing.
  bool isUnanswered() const;

 private:
  void begin();
  void end();
  [[noreturn]] void fail(std::stop_token stop, std::exception_ptr error);
  void closingBody();

  const std::string profile_;
  const std::unique_ptr<HeadlessBrowser> browser_;
  const std::unique_ptr<CDPSender> transport_;
  const std::string pageSessionID_;
  // Let go of without release when a browser refuses to die.
  std::unique_ptr<ProfileLock> lock_;
  const std::unique_ptr<WebCredentials> credentials_;
  const Rect viewport_;
  const WebSessionHooks hooks_;

  mutable std::mutex mutex_;
  std::string currentURL_;
  std::vector<std::string> secrets_;
  std::map<std::string, std::string> frameSessions_;
  std::map<std::string, std::string> remoteSessions_;
  std::string colorScheme_ = "light";
  bool reduceMotionRequested_ = false;
  bool busy_ = false;
  bool closed_ = false;
  std::atomic<bool> unanswered_ = false;
  std::optional<std::shared_future<void>> closingTask_;
};

template <class Body>
auto WebSession::operate(std::stop_token stop, Body&& body) -> decltype(body()) {
  begin();
  struct Done {
    WebSession& session;
    ~Done() { session.end(); }
  } done{*this};
  try {
    return body();
  } catch (...) {
    fail(stop, std::current_exception());
  }
}

}  // namespace quorbelui::web
