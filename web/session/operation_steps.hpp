#pragma once
// The steps that session operations share: one DevTools command whose
// failure leaves normalised, one settled capture of the page, and a pause
// that ends early when the caller stops the operation.

#include <chrono>
#include <optional>
#include <stop_token>
#include <string>

#include "kernel/tree/semantic_node.hpp"
#include "web/devtools/cdp_value.hpp"
#include "web/session/web_session.hpp"

namespace quorbelui::web {

// Sent with the session's command deadline on the given DevTools session.
CDPValue::Object sendSessionCommand(WebSession& session, const std::string& method, const CDPValue::Object& params,
                                    const std::string& sessionID, const std::stop_token& stop);

// An integer or number value as a double; none for anything else.
std::optional<double> cdpNumber(const CDPValue* value);

// The settled tree through the session's capture hook.
SemanticNode capturePage(WebSession& session, std::stop_token stop);

// The "DOM.getNodeForLocation" parameters of a point in a node's document,
// through the session's hook.
CDPValue::Object hitTestParameters(const WebSession& session, const SemanticNode& node, double x, double y);

// Sleeps for the duration; throws WebOperationCancelled when stopped.
void pauseOperation(std::chrono::steady_clock::duration duration, std::stop_token stop);

}  // namespace quorbelui::web
