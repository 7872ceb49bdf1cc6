#pragma once
// Local files put into a file input of a session's page, which is then told
// of the change and judged like the outcome of any other action.

#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "kernel/lint/quorbel.hpp"
#include "kernel/tree/semantic_node.hpp"
#include "web/session/web_session.hpp"

namespace quorbelui::web {

// One to 32 absolute paths, each trimmed, its links resolved and its "." and
// ".." removed, naming a readable regular file outside credential stores.
// The first bad entry fails with an invalidWebOperation naming its last
// component; nothing else is looked at.
std::vector<std::string> validateUploadFiles(const std::vector<std::string>& files);

// The selected node (hidden allowed, disabled not) when it is an input
// element, else the first input element of its subtree, else the node itself.
SemanticNode resolveUploadInput(const std::string& selector, const SemanticNode& tree);

// One operation of the session: attaches the files, sends bubbling input and
// change events, captures the page again (waiting for the expected text when
// there is one) and returns its quorbel with the delta from before.
Quorbel upload(WebSession& session, const std::string& nodeID, const std::vector<std::string>& files,
               const std::optional<std::string>& expectText, std::stop_token stop);

}  // namespace quorbelui::web
