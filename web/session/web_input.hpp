#pragma once
// How an action reaches the page: focus, a proven click, typing that
// replaces a field's content, and one key press. Elements are addressed by
// their browser identity through the DevTools session of their frame; mouse
// and key input goes to the page's own session. Each runs inside an
// operation of the session, one command at a time.

#include <stop_token>
#include <string>
#include <vector>

#include "kernel/tree/semantic_node.hpp"
#include "web/session/web_session.hpp"

namespace quorbelui::web {

void focusNode(WebSession& session, const SemanticNode& node, std::stop_token stop);
// Scrolls the element into view, captures the page again, and presses the
// left button at the centre of its first content quad once two hit tests
// (in its own document, then in the page) have landed on it.
void clickNode(WebSession& session, const SemanticNode& node, std::stop_token stop);
// Focuses a text field, selects and deletes its content and inserts the
// text; the text joins the session's secrets before anything is sent.
void typeText(WebSession& session, const std::string& text, const SemanticNode& node, std::stop_token stop);
// One key down and up at the focused element.
void pressKey(WebSession& session, const std::string& key, const std::vector<std::string>& modifiers,
              std::stop_token stop);

}  // namespace quorbelui::web
