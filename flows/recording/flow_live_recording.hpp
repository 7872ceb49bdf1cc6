#pragma once
// Live recording: watches a web page or a running application for a while
// and turns what a person did into a flow, the given actions
// first. Refusals are ValidationErrors with the message alone.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "flows/spec/flow_spec.hpp"
#include "web/session/web_session_manager.hpp"

namespace quorbelui::cli::FlowRecorder {

// An application the session runs: its pid, name and application id.
struct RunningApplication {
  long pid = 0;
  std::string name;
  std::string applicationId;
};

// What a recording notes beside its result (targets that may not replay,
// lines left out), one line each.
using RecordingNote = std::function<void(const std::string& line)>;

// The URL as a message quotes it: a user and password before the host are
// replaced by "[REDACTED]", whether or not the rest parses.
std::string urlForMessage(std::string_view url);

// The observation window: the duration within 0.1...60 seconds.
double observationWindow(double duration);

// The first application whose lower-cased name, else application id, equals
// the lower-cased text.
std::optional<RunningApplication> findApplication(const std::vector<RunningApplication>& applications,
                                                  const std::string& text);
// The applications serving the accessibility bus, in pid order.
std::vector<RunningApplication> runningApplications();

// The lines a person's trusted input in the page produced: the recorder is
// installed, `whileObserving` runs (when given) and the rest of the window
// passes before the lines are read. Targets that no element of the final
// page answers are noted. The session stays open.
std::vector<std::string> observeWebPage(web::WebSessionManager& manager, const std::string& profile, double window,
                                        const std::function<void()>& whileObserving, const RecordingNote& note);

// With a non-empty URL the page, in a browser of the recording's own whose
// profile lives in a private temporary folder; else the named application.
FlowSpec recordLive(const std::string& name, const std::optional<std::string>& url,
                    const std::optional<std::string>& app, double duration, const std::vector<std::string>& actions,
                    const std::optional<std::string>& expectText, const RecordingNote& note);

}  // namespace quorbelui::cli::FlowRecorder
