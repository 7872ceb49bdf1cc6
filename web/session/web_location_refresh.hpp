#pragma once
// Reading the page's own URL: a person may follow links in a visible
// browser, which no navigation of the session records.

#include <stop_token>

#include "web/session/web_session.hpp"

namespace quorbelui::web {

// As one operation of the session: asks the page for location.href and
// records it as the current URL; a reply without a string keeps the URL.
void refreshCurrentURL(WebSession& session, std::stop_token stop);

}  // namespace quorbelui::web
