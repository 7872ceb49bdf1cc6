#include "web/session/web_session_manager.hpp"

#include <thread>

#include <syslog.h>

#include "web/session/normalize_web_error.hpp"
#include "web/session/page_failure_cause.hpp"
#include "web/session/web_act.hpp"
#include "web/session/web_media_emulation.hpp"
#include "web/session/web_navigation.hpp"
#include "web/session/web_recorder.hpp"
#include "web/session/web_render.hpp"
#include "web/session/web_verify.hpp"

namespace quorbelui::web {
namespace {

constexpr const char* kRootVariable = "QUORBELUI_WEB_PROFILE_ROOT";
constexpr const char* kBadRoot = "QUORBELUI_WEB_PROFILE_ROOT must be an absolute nonempty path";
constexpr const char* kClosing = "session manager is closing";
constexpr const char* kOpening = "profile is opening";
constexpr const char* kClosedWhileOpening = "session manager closed while opening";
constexpr const char* kNavigateMethod = "Page.navigate";
constexpr const char* kCloseFailedLog = "web session %s: closing the unanswered page failed: %s";

// Closes a session whose page did not answer; when the close fails, logs
// that and throws the page's failure, leaving the session registered.
void closeUnansweredSession(WebSession& session, const WebBrowserError& pageFailure) {
  try {
    session.close();
  } catch (...) {
    const WebBrowserError closing = normalizeWebError(std::current_exception());
    ::syslog(LOG_WARNING, kCloseFailedLog, session.profile().c_str(), closing.what());
    throw pageFailure;
  }
}

bool isNavigationTimeout(const WebBrowserError& error) {
  return error.errorCase() == WebBrowserError::Case::cdpRequestTimedOut && error.method() == kNavigateMethod;
}

WebSessionManager::Opener defaultOpener(WebSessionHooks hooks) {
  return
      [hooks = std::move(hooks)](const std::string& profile, const std::string& url, const std::filesystem::path& root,
                                 const EnvironmentTable& environment, int width, int height, std::stop_token stop) {
        return WebSession::launch({profile, url, ProfileRegistry(root), environment, width, height, false}, hooks,
                                  std::move(stop));
      };
}

WebSessionManager::Launcher defaultLauncher(WebSessionHooks hooks) {
  return [hooks = std::move(hooks)](const WebSessionLaunch& request, std::stop_token stop) {
    return WebSession::launch(request, hooks, std::move(stop));
  };
}

}  // namespace

WebSessionManager::WebSessionManager(std::optional<std::filesystem::path> root, EnvironmentTable environment,
                                     WebSessionHooks hooks)
    : WebSessionManager(std::move(root), std::move(environment), defaultOpener(hooks), defaultLauncher(hooks), hooks) {}

WebSessionManager::WebSessionManager(std::optional<std::filesystem::path> root, EnvironmentTable environment,
                                     Opener opener, Launcher launcher, WebSessionHooks hooks)
    : environment_(std::move(environment)),
      opener_(std::move(opener)),
      hooks_(hooks),
      launcher_(launcher ? std::move(launcher) : defaultLauncher(std::move(hooks))) {
  const auto variable = environment_.find(kRootVariable);
  if (root) {
    root_ = std::move(*root);
  } else if (variable != environment_.end()) {
    root_ = variable->second;
    invalidRootOverride_ = variable->second.empty() || variable->second.front() != '/';
  } else {
    root_ = ProfileRegistry::defaultRoot(environment_);
  }
}

std::vector<WebSessionInfo> WebSessionManager::list() {
  std::vector<std::string> names;
  {
    const std::lock_guard lock(mutex_);
    for (const auto& entry : sessions_) names.push_back(entry.first);
  }
  std::vector<WebSessionInfo> infos;
  for (const std::string& name : names) {
    SessionPtr session;
    {
      const std::lock_guard lock(mutex_);
      const auto found = sessions_.find(name);
      if (found == sessions_.end()) continue;
      session = found->second;
    }
    bool alive = false;
    try {
      alive = session->checkBrowserAlive();
    } catch (...) {
      continue;
    }
    if (alive) {
      infos.push_back(session->info());
    } else {
      const std::lock_guard lock(mutex_);
      removeIfSame(name, session);
    }
  }
  return infos;
}

WebSessionInfo WebSessionManager::open(const std::string& profile, const std::string& url, int width, int height,
                                       std::stop_token stop) {
  SessionPtr existing;
  {
    const std::lock_guard lock(mutex_);
    if (invalidRootOverride_) throw WebBrowserError::invalidWebOperation(kBadRoot);
    if (stopping_) throw WebBrowserError::invalidWebOperation(kClosing);
    if (opening_.contains(profile)) throw WebBrowserError::invalidWebOperation(kOpening);
    opening_.insert(profile);
    const auto found = sessions_.find(profile);
    if (found != sessions_.end()) existing = found->second;
  }
  struct Opening {
    WebSessionManager& manager;
    const std::string& profile;
    ~Opening() {
      const std::lock_guard lock(manager.mutex_);
      manager.opening_.erase(profile);
    }
  } opening{*this, profile};

  if (existing) {
    bool replaced = false;
    WebSessionInfo info = reuse(profile, existing, url, stop, replaced);
    if (!replaced) return info;
  }
  return launch(profile, url, width, height, stop);
}

WebSessionInfo WebSessionManager::reuse(const std::string& profile, const SessionPtr& session, const std::string& url,
                                        std::stop_token stop, bool& replaced) {
  if (session->checkBrowserAlive()) {
    if (isStopping()) throw WebBrowserError::invalidWebOperation(kClosing);
    bool navigated = false;
    if (session->isUnanswered()) {
      // A page that stopped answering before gets a fresh browser at once.
      session->close();
    } else {
      try {
        web::navigate(*session, url, stop);
        navigated = true;
      } catch (const WebBrowserError& error) {
        if (!isUnansweredPage(error)) throw;
        // A page that does not answer gets a fresh browser; the user sees
        // why the page did not answer, and a failed close goes to the log.
        closeUnansweredSession(*session, error);
      }
    }
    if (navigated) {
      WebSessionInfo info = session->info();
      if (isStopping()) throw WebBrowserError::invalidWebOperation(kClosing);
      return info;
    }
  }
  const std::lock_guard lock(mutex_);
  removeIfSame(profile, session);
  replaced = true;
  return {};
}

WebSessionInfo WebSessionManager::launch(const std::string& profile, const std::string& url, int width, int height,
                                         std::stop_token stop) {
  bool retryAllowed = true;
  for (;;) {
    if (isStopping()) throw WebBrowserError::invalidWebOperation(kClosing);
    try {
      const SessionPtr session = awaitLaunch(profile, url, width, height, stop);
      if (isStopping()) {
        session->close();
        throw WebBrowserError::invalidWebOperation(kClosedWhileOpening);
      }
      {
        const std::lock_guard lock(mutex_);
        sessions_[profile] = session;
      }
      WebSessionInfo info = session->info();
      const std::lock_guard lock(mutex_);
      if (stopping_) throw WebBrowserError::invalidWebOperation(kClosing);
      launches_.erase(profile);
      return info;
    } catch (const WebBrowserError& error) {
      const std::lock_guard lock(mutex_);
      launches_.erase(profile);
      if (!isNavigationTimeout(error) || !retryAllowed) throw;
      if (stopping_) throw WebBrowserError::invalidWebOperation(kClosing);
      retryAllowed = false;
    } catch (...) {
      const std::lock_guard lock(mutex_);
      launches_.erase(profile);
      throw;
    }
  }
}

WebSessionManager::SessionPtr WebSessionManager::awaitLaunch(const std::string& profile, const std::string& url,
                                                             int width, int height, std::stop_token stop) {
  auto cancel = std::make_shared<std::stop_source>();
  const std::shared_future<SessionPtr> result =
      std::async(std::launch::async, [opener = opener_, profile, url, root = root_, environment = environment_, width,
                                      height, token = cancel->get_token()] {
        return opener(profile, url, root, environment, width, height, token);
      }).share();
  {
    const std::lock_guard lock(mutex_);
    launches_[profile] = Launch{result, cancel};
  }
  // The caller's stop cancels the launch; the wait goes on until it ends.
  const std::stop_callback forward(stop, [cancel] { cancel->request_stop(); });
  return result.get();
}

std::shared_ptr<WebSession> WebSessionManager::liveSession(const std::string& profile) {
  SessionPtr session;
  {
    const std::lock_guard lock(mutex_);
    const auto found = sessions_.find(profile);
    if (found == sessions_.end()) throw WebBrowserError::unknownSession(profile);
    session = found->second;
  }
  if (session->checkBrowserAlive()) return session;
  const std::lock_guard lock(mutex_);
  removeIfSame(profile, session);
  throw WebBrowserError::unknownSession(profile);
}

SemanticNode WebSessionManager::render(const std::string& profile, std::stop_token stop) {
  return web::render(*liveSession(profile), std::move(stop));
}

Quorbel WebSessionManager::verify(const std::string& profile, const std::optional<std::string>& expectText,
                                  std::stop_token stop) {
  return web::verify(*liveSession(profile), expectText, std::move(stop));
}

Quorbel WebSessionManager::act(const std::string& profile, const WebAction& action,
                               const std::optional<std::string>& expectText, std::stop_token stop) {
  return web::act(*liveSession(profile), action, expectText, std::move(stop));
}

std::vector<std::string> WebSessionManager::observeRecordedActions(const std::string& profile, double durationSeconds,
                                                                   std::stop_token stop) {
  return web::observeRecordedActions(*liveSession(profile), durationSeconds, std::move(stop));
}

SurfacePixelReport WebSessionManager::capturePixels(const std::string& profile,
                                                    const std::optional<std::string>& nodeID,
                                                    const std::optional<std::string>& outputPath,
                                                    const std::optional<std::string>& baselinePath,
                                                    std::stop_token stop) {
  const std::shared_ptr<WebSession> session = liveSession(profile);
  return web::capturePixels(*session, {nodeID, outputPath, baselinePath, defaultCapturesFolder(environment_)},
                            std::move(stop));
}

WebEvalReport WebSessionManager::evaluate(const std::string& profile, const std::string& expression,
                                          const std::optional<std::string>& nodeID, std::stop_token stop) {
  return web::evaluate(*liveSession(profile), expression, nodeID, std::move(stop));
}

Quorbel WebSessionManager::upload(const std::string& profile, const std::string& nodeID,
                                  const std::vector<std::string>& files, const std::optional<std::string>& expectText,
                                  std::stop_token stop) {
  return web::upload(*liveSession(profile), nodeID, files, expectText, std::move(stop));
}

WebDownloadReport WebSessionManager::download(const std::string& profile, const std::optional<std::string>& nodeID,
                                              const std::optional<std::string>& url,
                                              const std::optional<std::string>& outputDirectory, double timeout,
                                              std::stop_token stop) {
  const std::shared_ptr<WebSession> session = liveSession(profile);
  return web::download(*session, {nodeID, url, outputDirectory, timeout, defaultDownloadsFolder(environment_, profile)},
                       std::move(stop));
}

void WebSessionManager::navigate(const std::string& profile, const std::string& url, std::stop_token stop) {
  web::navigate(*liveSession(profile), url, std::move(stop));
}

void WebSessionManager::setColorScheme(const std::string& profile, const std::string& scheme, std::stop_token stop) {
  web::setColorScheme(*liveSession(profile), scheme, std::move(stop));
}

void WebSessionManager::setReducedMotion(const std::string& profile, bool enabled, std::stop_token stop) {
  web::setReducedMotion(*liveSession(profile), enabled, std::move(stop));
}

void WebSessionManager::close(const std::string& profile) {
  SessionPtr session;
  {
    const std::lock_guard lock(mutex_);
    const auto found = sessions_.find(profile);
    if (found == sessions_.end()) throw WebBrowserError::unknownSession(profile);
    session = found->second;
  }
  session->close();
  const std::lock_guard lock(mutex_);
  removeIfSame(profile, session);
}

std::vector<WebBrowserError> WebSessionManager::closeAll() {
  std::unique_lock lock(mutex_);
  const bool joining = closingTask_.has_value();
  if (!joining) {
    stopping_ = true;
    for (auto& entry : launches_) entry.second.stop->request_stop();
    closingTask_ = std::async(std::launch::async, &WebSessionManager::closingRun, launches_, sessions_).share();
  }
  const std::shared_future<Outcomes> run = *closingTask_;
  lock.unlock();
  const Outcomes& outcomes = run.get();
  lock.lock();
  if (!joining) {
    for (const CloseOutcome& outcome : outcomes) {
      if (!outcome.session) continue;
      if (!outcome.failure)
        removeIfSame(outcome.profile, outcome.session);
      else
        sessions_.try_emplace(outcome.profile, outcome.session);
    }
    closingTask_.reset();
  }
  std::vector<WebBrowserError> failures;
  for (const CloseOutcome& outcome : outcomes)
    if (outcome.failure) failures.push_back(*outcome.failure);
  return failures;
}

WebSessionManager::Outcomes WebSessionManager::closingRun(std::map<std::string, Launch> launches,
                                                          std::map<std::string, SessionPtr> sessions) {
  std::mutex mutex;
  Outcomes outcomes;
  const auto record = [&](CloseOutcome outcome) {
    const std::lock_guard lock(mutex);
    outcomes.push_back(std::move(outcome));
  };
  const auto closeSession = [](const std::string& profile, const SessionPtr& session) {
    try {
      session->close();
      return CloseOutcome{profile, session, std::nullopt};
    } catch (...) {
      return CloseOutcome{profile, session, normalizeWebError(std::current_exception())};
    }
  };
  {
    std::vector<std::jthread> children;
    for (const auto& [profile, launch] : launches)
      children.emplace_back([&, profile = profile, result = launch.result] {
        SessionPtr session;
        try {
          session = result.get();
        } catch (const WebBrowserError& error) {
          const bool refused = error.errorCase() == WebBrowserError::Case::processRefusedToDie;
          record({profile, nullptr, refused ? std::optional(error) : std::nullopt});
          return;
        } catch (...) {
          record({profile, nullptr, std::nullopt});
          return;
        }
        record(closeSession(profile, session));
      });
    for (const auto& [profile, session] : sessions)
      children.emplace_back([&, profile = profile, session = session] { record(closeSession(profile, session)); });
  }
  return outcomes;
}

void WebSessionManager::removeIfSame(const std::string& profile, const SessionPtr& session) {
  const auto found = sessions_.find(profile);
  if (found != sessions_.end() && found->second == session) sessions_.erase(found);
}

void WebSessionManager::refuseWhenUnusable() {
  const std::lock_guard lock(mutex_);
  if (invalidRootOverride_) throw WebBrowserError::invalidWebOperation(kBadRoot);
  if (stopping_) throw WebBrowserError::invalidWebOperation(kClosing);
}

bool WebSessionManager::isStopping() {
  const std::lock_guard lock(mutex_);
  return stopping_;
}

}  // namespace quorbelui::web
