#include "web/session/operation_steps.hpp"

#include "web/devtools/web_browser_error.hpp"
#include "web/session/normalize_web_error.hpp"
#include "web/session/web_operation_cancelled.hpp"
#include "web/stoppable_sleep.hpp"

namespace quorbelui::web {
namespace {

constexpr const char* kNoCapture = "page capture is not available";

}  // namespace

CDPValue::Object sendSessionCommand(WebSession& session, const std::string& method, const CDPValue::Object& params,
                                    const std::string& sessionID, const std::stop_token& stop) {
  try {
    return session.transport().send(method, params, session.commandTimeout(), sessionID, stop);
  } catch (...) {
    throw normalizeWebError(std::current_exception());
  }
}

std::optional<double> cdpNumber(const CDPValue* value) {
  if (value == nullptr) return std::nullopt;
  if (const std::int64_t* integer = value->get<std::int64_t>()) return static_cast<double>(*integer);
  if (const double* number = value->get<double>()) return *number;
  return std::nullopt;
}

SemanticNode capturePage(WebSession& session, std::stop_token stop) {
  if (!session.hooks().captureTree) throw WebBrowserError::invalidWebOperation(kNoCapture);
  return session.hooks().captureTree(session, std::move(stop));
}

CDPValue::Object hitTestParameters(const WebSession& session, const SemanticNode& node, double x, double y) {
  if (!session.hooks().documentHitTestParameters) throw WebBrowserError::invalidWebOperation(kNoCapture);
  return session.hooks().documentHitTestParameters(node, x, y);
}

void pauseOperation(std::chrono::steady_clock::duration duration, std::stop_token stop) {
  if (!sleepUnlessStopped(duration, stop)) throw WebOperationCancelled::cancelled();
}

}  // namespace quorbelui::web
