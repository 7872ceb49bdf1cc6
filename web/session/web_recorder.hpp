#pragma once
// Watching what a person does in a session's page: a recorder installed once
// per document in a world of its own, so the page can neither read nor
// write its list, returns "click:<target>" and "type:<target>=<value>" lines
// cleaned of the session's secrets.

#include <chrono>
#include <stop_token>
#include <string>
#include <vector>

#include "web/session/web_session.hpp"

namespace quorbelui::web {

// Name of the isolated world that holds the recorder.
inline constexpr const char* kRecorderWorld = "quorbelui-recorder";

// Installs the recorder, waits and returns every event of the document so
// far, inside the session's operation discipline.
std::vector<std::string> observeRecordedActions(WebSession& session, double durationSeconds, std::stop_token stop);

// The wait: the duration clamped to 0.1...60 seconds; not a number waits
// the least.
std::chrono::steady_clock::duration recorderWait(double durationSeconds);

// The recorded lines of the recorder's JSON text; empty unless it is an
// array of strings.
std::vector<std::string> decodeRecordedEvents(const std::string& json);

}  // namespace quorbelui::web
