#pragma once
// The media features a session emulates for its page: the colour scheme and
// reduced motion. Each change is sent, the page reloads and settles, and the
// setting stays in force for later loads.

#include <stop_token>
#include <string>

#include "web/session/web_session.hpp"

namespace quorbelui::web {

// "light" or "dark" in any case and with blanks around; checked before the
// session's own checks.
void setColorScheme(WebSession& session, const std::string& scheme, std::stop_token stop);
void setReducedMotion(WebSession& session, bool enabled, std::stop_token stop);

}  // namespace quorbelui::web
