#pragma once
// One coherent capture of a session's page: a DOM snapshot of the page and of
// every out-of-process frame target, each with its inline fragments measured,
// assembled and grafted into one tree. Keeps the session's frame sessions and
// its attached frame targets up to date.

#include <chrono>
#include <stop_token>
#include <string>

#include "kernel/tree/semantic_node.hpp"
#include "web/devtools/cdp_value.hpp"
#include "web/session/web_session.hpp"
#include "web/snapshot/web_inline_geometry.hpp"

namespace quorbelui::web {

// Frame targets grafted into one capture at most.
inline constexpr std::size_t kMaxGraftedFrameTargets = 256;
// Attempts of one coherent capture when a frame's owner element is missing.
inline constexpr int kCoherentCaptureAttempts = 3;

struct CapturedTree {
  SemanticNode tree;
  // The capture needed more than one attempt.
  bool retried = false;
};

// Retries an attempt whose frame owner was missing, up to three attempts.
CapturedTree captureCoherentTree(WebSession& session, std::chrono::steady_clock::time_point deadline,
                                 std::stop_token stop);

// One attempt with one budget: the grafted tree with structural paths.
SemanticNode captureDocuments(WebSession& session, WebInlineGeometry::Budget& budget, std::stop_token stop);

// The snapshot of the document served by one DevTools session, its inline
// fragments measured.
CDPValue::Object captureDocumentSnapshot(WebSession& session, const std::string& sessionID,
                                         WebInlineGeometry::Budget& budget, std::stop_token stop);

}  // namespace quorbelui::web
