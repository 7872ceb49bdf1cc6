#include "web/session/web_render.hpp"

namespace quorbelui::web {

SemanticNode render(WebSession& session, std::stop_token stop) {
  return session.operate(stop, [&] { return session.hooks().captureTree(session, stop); });
}

}  // namespace quorbelui::web
