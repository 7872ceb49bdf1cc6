#include "web/session/web_navigation.hpp"

#include "web/devtools/web_browser_error.hpp"
#include "web/session/web_targets.hpp"

namespace quorbelui::web {
namespace {

constexpr const char* kRejectedNavigation = "browser rejected navigation";

void load(WebSession& session, const std::string& url, std::stop_token stop) {
  const CDPValue::Object result = session.transport().send("Page.navigate", {{"url", url}}, session.commandTimeout(),
                                                           session.pageSessionID(), stop);
  if (result.contains("errorText")) throw WebBrowserError::invalidWebOperation(kRejectedNavigation);
  session.setCurrentURL(url);
  if (session.hooks().captureTree) session.hooks().captureTree(session, stop);
}

}  // namespace

void navigate(WebSession& session, const std::string& url, std::stop_token stop) {
  session.operate(stop, [&] {
    validateNavigationURL(url);
    load(session, url, stop);
  });
}

void navigateToBlankPage(WebSession& session, std::stop_token stop) {
  session.operate(stop, [&] { load(session, std::string(kBlankPage), stop); });
}

}  // namespace quorbelui::web
