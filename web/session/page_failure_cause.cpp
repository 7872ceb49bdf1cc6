#include "web/session/page_failure_cause.hpp"

namespace quorbelui::web {
namespace {

constexpr const char* kDialogOpen = "a JavaScript dialog is open in the page";
constexpr const char* kBusyScript = "a script in the page is busy";
constexpr const char* kRendererCrashed = "the page's renderer crashed";
constexpr const char* kCrashedOperation = "the page's renderer crashed; open the page again";

bool timedOut(const WebBrowserError& failure) {
  return failure.errorCase() == WebBrowserError::Case::cdpRequestTimedOut;
}

// True when the page leaves a trivial evaluation unanswered too.
bool pageIsBusy(CDPSender& transport, const std::string& pageSessionID,
                std::chrono::steady_clock::duration probeTimeout) {
  try {
    transport.send("Runtime.evaluate", {{"expression", "0"}, {"returnByValue", true}}, probeTimeout, pageSessionID,
                   {});
  } catch (const WebBrowserError& error) {
    return timedOut(error);
  } catch (...) {
  }
  return false;
}

}  // namespace

WebBrowserError explainPageFailure(CDPSender& transport, const std::string& pageSessionID, WebBrowserError failure,
                                   std::chrono::steady_clock::duration probeTimeout) {
  const bool timeout = timedOut(failure);
  if (!timeout && failure.errorCase() != WebBrowserError::Case::cdpError) return failure;
  switch (transport.pageHindrance(pageSessionID)) {
    case PageHindrance::crashed:
      return timeout ? WebBrowserError::cdpRequestTimedOut(failure.method(), kRendererCrashed)
                     : WebBrowserError::invalidWebOperation(kCrashedOperation);
    case PageHindrance::dialog:
      return timeout ? WebBrowserError::cdpRequestTimedOut(failure.method(), kDialogOpen) : failure;
    case PageHindrance::none:
      break;
  }
  if (timeout && pageIsBusy(transport, pageSessionID, probeTimeout))
    return WebBrowserError::cdpRequestTimedOut(failure.method(), kBusyScript);
  return failure;
}

bool isUnansweredPage(const WebBrowserError& failure) {
  return timedOut(failure) ||
         (failure.errorCase() == WebBrowserError::Case::invalidWebOperation && failure.message() == kCrashedOperation);
}

}  // namespace quorbelui::web
