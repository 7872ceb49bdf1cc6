#pragma once
// An element of the page as a script object, for calling functions on it.

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>

#include "web/session/web_session.hpp"

namespace quorbelui::web {

// The object id that "DOM.resolveNode" gives for the browser identity on a
// frame's DevTools session; nothing when the reply holds none. A DevTools
// failure is thrown.
std::optional<std::string> resolveNodeObject(WebSession& session, const std::string& frameSession,
                                             std::int64_t identity, const std::stop_token& stop);

}  // namespace quorbelui::web
