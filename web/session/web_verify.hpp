#pragma once
// Verifying a session's page: a capture that waits for the expected text,
// hit tests of the paint the rules could not confirm, and the judgement.

#include <optional>
#include <stop_token>
#include <string>

#include "kernel/lint/quorbel.hpp"
#include "web/session/web_session.hpp"

namespace quorbelui::web {

// The expected text is checked before the session's operation discipline.
Quorbel verify(WebSession& session, const std::optional<std::string>& expectText, std::stop_token stop);

}  // namespace quorbelui::web
