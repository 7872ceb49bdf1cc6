#include "web/session/web_page_setup.hpp"

namespace quorbelui::web {

void enablePageDomains(WebSession& session, const std::string& targetID, std::stop_token stop) {
  CDPSender& transport = session.transport();
  transport.send("Page.enable", {}, session.commandTimeout(), session.pageSessionID(), stop);
  transport.setNetworkRootFrame(targetID, session.pageSessionID());
  transport.send("Network.enable", {}, session.commandTimeout(), session.pageSessionID(), stop);
  // A kept profile keeps the browser's cache: a page changed since the last
  // visit would otherwise be judged as the copy the browser kept.
  transport.send("Network.setCacheDisabled", {{"cacheDisabled", true}}, session.commandTimeout(),
                 session.pageSessionID(), stop);
}

void prepareSession(WebSession& session, const std::function<void()>& steps) {
  try {
    steps();
  } catch (...) {
    const std::exception_ptr error = std::current_exception();
    // Closed as any session is ("Browser.close" first): a browser only
    // terminated leaves its temporary folders behind.
    session.close();
    throw normalizeWebError(error);
  }
}

}  // namespace quorbelui::web
