#include "web/browser/window_audit.hpp"

#include "web/devtools/web_browser_error.hpp"

namespace quorbelui::web::WindowAudit {

int onScreenWindowCount(std::int32_t /*pid*/) { throw WebBrowserError::windowAuditUnsupportedPlatform(); }

}  // namespace quorbelui::web::WindowAudit
