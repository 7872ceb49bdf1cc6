#pragma once
// Acting on a session's page: a capture, one action on a node of it, a
// capture that waits for the expected text, the judgement with findings on
// the action's outcome, and the delta from the tree before.

#include <optional>
#include <stop_token>
#include <string>

#include "kernel/lint/quorbel.hpp"
#include "web/session/web_action.hpp"
#include "web/session/web_session.hpp"

namespace quorbelui::web {

// The expected text is checked before the session's operation discipline.
// Without one the quorbel fails with "web-outcome-unasserted".
Quorbel act(WebSession& session, const WebAction& action, const std::optional<std::string>& expectText,
            std::stop_token stop);

}  // namespace quorbelui::web
