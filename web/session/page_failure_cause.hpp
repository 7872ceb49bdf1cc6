#pragma once
// Why a page did not answer: a failed command of a session operation told
// apart as a JavaScript dialog, a busy script or a crashed renderer, as far
// as the connection's events and one short probe of the page can tell.

#include <chrono>
#include <string>

#include "web/devtools/web_browser_error.hpp"
#include "web/session/cdp_sender.hpp"

namespace quorbelui::web {

// The failure with its cause in the text: a time-out keeps its case and
// method; any failure on a crashed page says the renderer crashed. Other
// failures, and time-outs whose cause is unknown, come back unchanged. The
// probe, a trivial evaluation in the page, waits at most `probeTimeout`.
WebBrowserError explainPageFailure(CDPSender& transport, const std::string& pageSessionID, WebBrowserError failure,
                                   std::chrono::steady_clock::duration probeTimeout);

// The failure came from a page that no longer answers: the next open of its
// profile starts a fresh browser.
bool isUnansweredPage(const WebBrowserError& failure);

}  // namespace quorbelui::web
