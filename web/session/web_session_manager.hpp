#pragma once
// The browser page sessions of one process, one per profile name: opened by
// launching a browser or by navigating the profile's live session, looked up
// for the page operations, listed, closed, and all closed at shutdown
// together with the launches still in flight.
//
// Any thread may call it. Its tables sit under one mutex that is released
// at every wait (a liveness check, a navigation, a launch, a close); after
// each wait an operation looks at `stopping` again, and removes a table
// entry only while it still holds the very session it looked up. Launches
// and the closing run run on threads of their own.

#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <vector>

#include "kernel/lint/quorbel.hpp"
#include "web/browser/process_environment.hpp"
#include "web/devtools/web_browser_error.hpp"
#include "web/session/web_action.hpp"
#include "web/session/web_download.hpp"
#include "web/session/web_evaluation.hpp"
#include "web/session/web_handoff_report.hpp"
#include "web/session/web_handoff_request.hpp"
#include "web/session/web_pixel_capture.hpp"
#include "web/session/web_session.hpp"
#include "web/session/web_session_info.hpp"
#include "web/session/web_upload.hpp"

namespace quorbelui::web {

class WebSessionManager {
 public:
  // Launches a session: profile, URL, profile root, environment, width,
  // height; stops when asked through the token.
  using Opener = std::function<std::shared_ptr<WebSession>(
      const std::string& profile, const std::string& url, const std::filesystem::path& root,
      const EnvironmentTable& environment, int width, int height, std::stop_token stop)>;

  // The root is the given one, else QUORBELUI_WEB_PROFILE_ROOT of the
  // environment (which must begin with "/", or every open fails), else
  // $XDG_DATA_HOME/QuorbelUI/web-profiles. Sessions launch with the hooks.
  WebSessionManager(std::optional<std::filesystem::path> root, EnvironmentTable environment, WebSessionHooks hooks);
  // Launches the session of a hand-off, headed or headless.
  using Launcher = std::function<std::shared_ptr<WebSession>(const WebSessionLaunch& request, std::stop_token stop)>;

  // The same with another opener in place of the browser launch; the
  // hand-off launches through the launcher, else WebSession::launch, and
  // attaches sessions with the hooks.
  WebSessionManager(std::optional<std::filesystem::path> root, EnvironmentTable environment, Opener opener,
                    Launcher launcher = {}, WebSessionHooks hooks = {});
  // Closes no session and cancels no launch.
  ~WebSessionManager() = default;
  WebSessionManager(const WebSessionManager&) = delete;
  WebSessionManager& operator=(const WebSessionManager&) = delete;

  const std::filesystem::path& root() const { return root_; }

  // The live sessions in profile order; dead ones are dropped.
  std::vector<WebSessionInfo> list();
  // The session now showing the URL: the profile's live session navigated
  // there, else a new launch (retried once after a "Page.navigate" time-out).
  WebSessionInfo open(const std::string& profile, const std::string& url, int width, int height,
                      std::stop_token stop = {});
  // The profile's live session; unknownSession when it has none.
  std::shared_ptr<WebSession> liveSession(const std::string& profile);
  void navigate(const std::string& profile, const std::string& url, std::stop_token stop = {});
  void setColorScheme(const std::string& profile, const std::string& scheme, std::stop_token stop = {});
  void setReducedMotion(const std::string& profile, bool enabled, std::stop_token stop = {});
  // The profile's page as one settled tree.
  SemanticNode render(const std::string& profile, std::stop_token stop = {});
  // The profile's page judged, waiting for the expected text when given.
  Quorbel verify(const std::string& profile, const std::optional<std::string>& expectText, std::stop_token stop = {});
  // One action on the profile's page, judged with its outcome and delta.
  Quorbel act(const std::string& profile, const WebAction& action, const std::optional<std::string>& expectText,
              std::stop_token stop = {});
  // What a person did in the profile's page while the recorder watched.
  std::vector<std::string> observeRecordedActions(const std::string& profile, double durationSeconds,
                                                  std::stop_token stop = {});
  // Closes and drops the profile's registered session.
  void close(const std::string& profile);
  // Closes every session and every launch in flight; returns the failures,
  // whose sessions stay registered. Concurrent calls share one run.
  std::vector<WebBrowserError> closeAll();

  // The page operations of the profile's live session. Captures go by
  // default to ~/.quorbelui/captures and downloads to
  // $XDG_DATA_HOME/QuorbelUI/downloads/<profile>, both as the manager's
  // environment gives the home and data folders.
  SurfacePixelReport capturePixels(const std::string& profile, const std::optional<std::string>& nodeID,
                                   const std::optional<std::string>& outputPath,
                                   const std::optional<std::string>& baselinePath, std::stop_token stop = {});
  WebEvalReport evaluate(const std::string& profile, const std::string& expression,
                         const std::optional<std::string>& nodeID, std::stop_token stop = {});
  Quorbel upload(const std::string& profile, const std::string& nodeID, const std::vector<std::string>& files,
                 const std::optional<std::string>& expectText, std::stop_token stop = {});
  WebDownloadReport download(const std::string& profile, const std::optional<std::string>& nodeID,
                             const std::optional<std::string>& url, const std::optional<std::string>& outputDirectory,
                             double timeout, std::stop_token stop = {});

  // Hands the profile to a browser a person can use: attaches it to the
  // external browser of the request's endpoint, or reopens it in a visible
  // browser, waits (polling every 0.4 s) until the page's URL holds the
  // expected text or a visible node shows the expected text, and then keeps
  // that browser or reopens the profile headless at its last URL. The
  // resulting session replaces the profile's entry.
  WebHandoffReport handoff(const WebHandoffRequest& request, std::stop_token stop = {});

 private:
  using SessionPtr = std::shared_ptr<WebSession>;
  struct Launch {
    std::shared_future<SessionPtr> result;
    std::shared_ptr<std::stop_source> stop;
  };
  struct CloseOutcome {
    std::string profile;
    SessionPtr session;
    std::optional<WebBrowserError> failure;
  };
  using Outcomes = std::vector<CloseOutcome>;

  WebSessionInfo reuse(const std::string& profile, const SessionPtr& session, const std::string& url,
                       std::stop_token stop, bool& replaced);
  WebSessionInfo launch(const std::string& profile, const std::string& url, int width, int height,
                        std::stop_token stop);
  SessionPtr awaitLaunch(const std::string& profile, const std::string& url, int width, int height,
                         std::stop_token stop);
  // With the mutex held.
  void removeIfSame(const std::string& profile, const SessionPtr& session);
  bool isStopping();

  // The hand-off's parts (web_session_handoff.cpp).
  void refuseWhenUnusable();
  void closeRegistered(const std::string& profile, const SessionPtr& session);
  void store(const std::string& profile, const SessionPtr& session);
  WebHandoffReport attachExternal(const WebHandoffRequest& request, std::stop_token stop);
  WebHandoffReport handoffHeaded(const WebHandoffRequest& request, std::stop_token stop);
  static Outcomes closingRun(std::map<std::string, Launch> launches, std::map<std::string, SessionPtr> sessions);

  std::filesystem::path root_;
  bool invalidRootOverride_ = false;
  const EnvironmentTable environment_;
  const Opener opener_;
  const WebSessionHooks hooks_;
  const Launcher launcher_;

  std::mutex mutex_;
  std::map<std::string, SessionPtr> sessions_;
  std::set<std::string> opening_;
  std::map<std::string, Launch> launches_;
  bool stopping_ = false;
  std::optional<std::shared_future<Outcomes>> closingTask_;
};

}  // namespace quorbelui::web
