#pragma once
// What a web request answers: the open sessions, a rendered tree, a quorbel,
// or the report of a download, an evaluation, a pixel capture or a hand-off.
// The daemon's result carries each case as it is.

#include <variant>
#include <vector>

#include "kernel/lint/quorbel.hpp"
#include "kernel/tree/semantic_node.hpp"
#include "platform/foundation/json.hpp"
#include "web/session/web_download.hpp"
#include "web/session/web_evaluation.hpp"
#include "web/session/web_handoff_report.hpp"
#include "web/session/web_pixel_capture.hpp"
#include "web/session/web_session_info.hpp"

namespace quorbelui::cli {

// The browser sessions that are open, in profile order.
struct WebSessionList {
  std::vector<web::WebSessionInfo> sessions;
};

// The session records as a JSON array.
void writeJson(foundation::JsonWriter& out, const WebSessionList& list);

using WebResult = std::variant<WebSessionList, SemanticNode, Quorbel, web::WebDownloadReport, web::WebEvalReport,
                               web::SurfacePixelReport, web::WebHandoffReport>;

}  // namespace quorbelui::cli
