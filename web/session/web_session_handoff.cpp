// WebSessionManager::handoff: a profile handed to an external browser, or to
// a visible one until a condition holds.
#include <chrono>
#include <cmath>

#include "platform/foundation/parsed_url.hpp"
#include "web/session/web_external_attach.hpp"
#include "web/session/web_location_refresh.hpp"
#include "web/session/web_navigation.hpp"
#include "web/session/web_operation_cancelled.hpp"
#include "web/session/web_render.hpp"
#include "web/session/web_session_manager.hpp"
#include "web/session/web_targets.hpp"
#include "web/stoppable_sleep.hpp"

namespace quorbelui::web {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kWebSessionHandoffBadTimeout = "handoff timeout must be in (0, 600] seconds";
constexpr const char* kNoCondition = "web_handoff requires expect_text, expect_url, or keep_headed=true";
constexpr const char* kUnmetPrefix = "interactive handoff did not satisfy condition within ";
constexpr const char* kModeAttached = "attached";
constexpr const char* kModeHeadedKept = "headed_kept";
constexpr const char* kModeHeadedCompleted = "headed_completed";
constexpr const char* kMatchedAttached = "cdp_attached";
constexpr const char* kMatchedOpened = "headed_opened";
constexpr const char* kMatchedURLPrefix = "expect_url:";
constexpr const char* kMatchedText = "expect_text";
constexpr double kLongestTimeout = 600;
constexpr auto kWebSessionHandoffPollInterval = std::chrono::milliseconds(400);

bool present(const std::optional<std::string>& text) { return text && !text->empty(); }

// The URL when it parses as an absolute URL again.
std::optional<std::string> reparsed(const std::string& url) {
  const foundation::ParsedUrl parsed(url);
  if (!parsed.isValid() || parsed.uri().scheme.first == nullptr) return std::nullopt;
  return url;
}

WebHandoffReport reportOf(const std::string& profile, WebSession& session, std::string mode, std::string matched) {
  const WebSessionInfo info = session.info();
  return {profile, std::move(mode), info.pid, info.url, std::move(matched)};
}

// Polls the headed session until a condition holds: the URL condition first,
// read from the page itself, then the text in a fresh capture (a capture that
// fails, or is refused while the session is busy, counts as not met).
std::string awaitCondition(WebSession& session, const WebHandoffRequest& request, Clock::time_point deadline,
                           std::stop_token stop) {
  for (;;) {
    if (Clock::now() >= deadline)
      throw WebBrowserError::invalidWebOperation(kUnmetPrefix +
                                                 std::to_string(static_cast<long long>(request.timeout)) + "s");
    if (stop.stop_requested()) throw WebOperationCancelled::cancelled();
    try {
      refreshCurrentURL(session, stop);
    } catch (const std::exception&) {
    }
    if (present(request.expectURLSubstring) &&
        session.currentURL().find(*request.expectURLSubstring) != std::string::npos)
      return kMatchedURLPrefix + *request.expectURLSubstring;
    if (present(request.expectText)) {
      try {
        if (treeContainsVisibleText(*request.expectText, render(session, stop))) return kMatchedText;
      } catch (const std::exception&) {
      }
    }
    if (!sleepUnlessStopped(kWebSessionHandoffPollInterval, stop)) throw WebOperationCancelled::cancelled();
  }
}

}  // namespace

WebHandoffReport WebSessionManager::handoff(const WebHandoffRequest& request, std::stop_token stop) {
  refuseWhenUnusable();
  if (!std::isfinite(request.timeout) || request.timeout <= 0 || request.timeout > kLongestTimeout)
    throw WebBrowserError::invalidWebOperation(kWebSessionHandoffBadTimeout);
  if (present(request.cdpEndpoint)) return attachExternal(request, std::move(stop));
  return handoffHeaded(request, std::move(stop));
}

WebHandoffReport WebSessionManager::attachExternal(const WebHandoffRequest& request, std::stop_token stop) {
  SessionPtr existing;
  {
    const std::lock_guard lock(mutex_);
    const auto found = sessions_.find(request.profile);
    if (found != sessions_.end()) existing = found->second;
  }
  if (existing) closeRegistered(request.profile, existing);
  const SessionPtr session =
      attachExternalSession({request.profile, *request.cdpEndpoint, request.url, ProfileRegistry(root_), environment_,
                             request.width, request.height},
                            hooks_, stop);
  store(request.profile, session);
  return reportOf(request.profile, *session, kModeAttached, kMatchedAttached);
}

WebHandoffReport WebSessionManager::handoffHeaded(const WebHandoffRequest& request, std::stop_token stop) {
  const bool hasCondition = present(request.expectText) || present(request.expectURLSubstring);
  if (!request.keepHeaded && !hasCondition) throw WebBrowserError::invalidWebOperation(kNoCondition);

  std::optional<std::string> target = request.url;
  SessionPtr existing;
  {
    const std::lock_guard lock(mutex_);
    const auto found = sessions_.find(request.profile);
    if (found != sessions_.end()) existing = found->second;
  }
  if (existing) {
    if (!target && existing->checkBrowserAlive()) target = reparsed(existing->currentURL());
    closeRegistered(request.profile, existing);
  }
  const std::string targetURL = target.value_or(std::string(kBlankPage));

  const SessionPtr headed = launcher_(
      {request.profile, targetURL, ProfileRegistry(root_), environment_, request.width, request.height, true}, stop);
  store(request.profile, headed);
  if (!hasCondition) return reportOf(request.profile, *headed, kModeHeadedKept, kMatchedOpened);

  const auto deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(request.timeout));
  std::string matched = awaitCondition(*headed, request, deadline, stop);
  if (request.keepHeaded) return reportOf(request.profile, *headed, kModeHeadedKept, std::move(matched));

  const std::string resumeURL = reparsed(headed->currentURL()).value_or(targetURL);
  closeRegistered(request.profile, headed);
  const SessionPtr headless = launcher_(
      {request.profile, resumeURL, ProfileRegistry(root_), environment_, request.width, request.height, false}, stop);
  store(request.profile, headless);
  return reportOf(request.profile, *headless, kModeHeadedCompleted, std::move(matched));
}

void WebSessionManager::closeRegistered(const std::string& profile, const SessionPtr& session) {
  session->close();
  const std::lock_guard lock(mutex_);
  removeIfSame(profile, session);
}

void WebSessionManager::store(const std::string& profile, const SessionPtr& session) {
  const std::lock_guard lock(mutex_);
  sessions_[profile] = session;
}

}  // namespace quorbelui::web
