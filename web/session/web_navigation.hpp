#pragma once
// Loading a URL in a session's page: the operation that opens a page and
// waits for it to settle.

#include <stop_token>
#include <string>
#include <string_view>

#include "web/session/web_session.hpp"

namespace quorbelui::web {

// The blank page, which a launch may open without the URL check.
inline constexpr std::string_view kBlankPage = "about:blank";

// Inside the session's operation discipline: checks the URL, sends
// "Page.navigate", records the URL and waits for the settled capture.
void navigate(WebSession& session, const std::string& url, std::stop_token stop);
// The same for the blank page, which the URL check would refuse.
void navigateToBlankPage(WebSession& session, std::stop_token stop);

}  // namespace quorbelui::web
