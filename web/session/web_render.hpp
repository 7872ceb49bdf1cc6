#pragma once
// Rendering a session's page: the settled capture as one semantic tree.

#include <stop_token>

#include "kernel/tree/semantic_node.hpp"
#include "web/session/web_session.hpp"

namespace quorbelui::web {

// Inside the session's operation discipline: the settled tree, its secrets
// already replaced by the capture.
SemanticNode render(WebSession& session, std::stop_token stop);

}  // namespace quorbelui::web
