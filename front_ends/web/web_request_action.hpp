#pragma once
// The page action that a request's `action`, `node`, `text`, `credential`,
// `key` and `modifiers` describe. Throws LiveRuntimeFailure::invalidRequest
// with the texts beside the code when the kind is unknown, or the fields it
// needs are missing or forbidden ones are given.
//
//   webAction({.profile = "p", .action = "key", .key = "Enter"})
//       // KeyAction{nullopt, "Enter", {}}

#include "front_ends/web/web_request.hpp"
#include "web/session/web_action.hpp"

namespace quorbelui::cli {

web::WebAction webAction(const WebRequest& request);

// The key modifiers: split at ",", empty pieces dropped, pieces untrimmed.
std::vector<std::string> keyModifierList(const std::optional<std::string>& modifiers);

}  // namespace quorbelui::cli
