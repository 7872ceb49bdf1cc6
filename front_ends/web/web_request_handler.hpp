#pragma once
// Serves one web request in the daemon: checks the arguments the method
// reads, calls the session operation and packs its answer.
//
//   perform(request, "web_open", sessions)  // WebSessionList with one record
//
// Every refusal here is LiveRuntimeFailure::invalidRequest with one of the
// texts beside the code; failures of the sessions pass through unchanged.
// Nothing is retried; a failed close skips the listing.

#include <string>
#include <string_view>
#include <vector>

#include "front_ends/web/web_request.hpp"
#include "front_ends/web/web_result.hpp"
#include "front_ends/web/web_session_port.hpp"

namespace quorbelui::cli {

// Pages opened or handed off here get this viewport, in CSS pixels.
inline constexpr int kWebViewportWidth = 1280;
inline constexpr int kWebViewportHeight = 800;

WebResult perform(const WebRequest& request, std::string_view method, WebSessionPort& sessions);

// The upload list: split at "," and line feeds, each piece trimmed of blanks
// and tabs, empty pieces dropped, order kept.
std::vector<std::string> uploadFileList(const std::optional<std::string>& files);

// Whether the text parses as a URL reference; the empty text does not.
bool parsesAsURL(std::string_view text);

}  // namespace quorbelui::cli
