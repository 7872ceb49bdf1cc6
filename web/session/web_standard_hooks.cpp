#include "web/session/web_standard_hooks.hpp"

#include "web/session/web_settle_wait.hpp"
#include "web/snapshot/embedded_geometry.hpp"
#include "web/web_redaction.hpp"
#include "web/web_timeout_scale.hpp"

namespace quorbelui::web {

WebSessionHooks standardWebSessionHooks() {
  WebSessionHooks hooks;
  hooks.timeoutScale = webTimeoutScale();
  hooks.safeURL = [](const std::string& url, const std::vector<std::string>& secrets) {
    return WebRedaction::clean(WebRedaction::safeURL(url), secrets);
  };
  hooks.captureTree = [](WebSession& session, std::stop_token stop) { return captureTree(session, stop); };
  hooks.documentHitTestParameters = [](const SemanticNode& node, double x, double y) {
    return documentHitTestParameters(node.attributes, x, y);
  };
  return hooks;
}

}  // namespace quorbelui::web
