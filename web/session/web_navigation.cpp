#include "web/session/web_navigation.hpp"

#include "web/devtools/web_browser_error.hpp"
#include "web/session/web_targets.hpp"

namespace quorbelui::web {
namespace {

constexpr const char* kRejectedNavigation = "browser rejected navigation";

}  // namespace

void navigate(WebSession& session, const std::string& url, std::stop_token stop) {
  session.operate(stop, [&] {
    validateNavigationURL(url);
    const CDPValue::Object result = session.transport().send("Page.navigate", {{"url", url}}, session.commandTimeout(),
                                                             session.pageSessionID(), stop);
    if (result.contains("errorText")) throw WebBrowserError::invalidWebOperation(kRejectedNavigation);
    session.setCurrentURL(url);
    if (session.hooks().captureTree) session.hooks().captureTree(session, stop);
  });
}

}  // namespace quorbelui::web
