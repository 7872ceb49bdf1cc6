#pragma once
// The first steps on a new session's page, shared by a launch and an attach:
// the page and network domains, and the clean-up when a step fails.

#include <functional>
#include <stop_token>
#include <string>

#include "web/session/web_session.hpp"

namespace quorbelui::web {

// "Page.enable", the page's main frame (the target) recorded for network
// tracking, "Network.enable", then "Network.setCacheDisabled": every load
// fetches what the server serves now.
void enablePageDomains(WebSession& session, const std::string& targetID, std::stop_token stop);

// Runs the steps; when one fails, closes the session (WebSession::close) and
// throws the normalised error.
void prepareSession(WebSession& session, const std::function<void()>& steps);

}  // namespace quorbelui::web
