#include "flows/recording/flow_live_recording.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <thread>

#include "flows/recording/flow_recorder.hpp"
#include "flows/running/flow_runner.hpp"
#include "flows/running/flow_web_sessions.hpp"
#include "platform/accessibility/client/bus_element_source.hpp"
#include "platform/accessibility/session/bus_folder.hpp"
#include "platform/foundation/random_id.hpp"
#include "platform/foundation/unicode.hpp"
#include "runtime/output/validation_error.hpp"
#include "web/session/web_selector_target.hpp"
#include "witness/recorder/ax_event_recorder.hpp"
#include "witness/recorder/recorded_ax_event.hpp"

namespace quorbelui::cli::FlowRecorder {
namespace {

namespace flow_live_recording_texts {
constexpr std::string_view kNeedsTarget = "--live requires either --url <url> or --app <app>";
constexpr std::string_view kInvalidURL = "invalid URL '";
constexpr std::string_view kRedactedUser = "[REDACTED]";
constexpr std::string_view kNotRunning = "app '";
constexpr std::string_view kNotRunningEnd = "' is not currently running";
constexpr std::string_view kProfilePrefix = "record-";
constexpr std::string_view kRootPrefix = "quorbelui-record-";
constexpr std::string_view kUnresolved = "quorbelui: recorded target '";
constexpr std::string_view kUnresolvedEnd = "' may not replay: ";
constexpr std::string_view kFocusDropped =
    "quorbelui: recorded focus changes were left out: no flow verb replays focus";
constexpr std::string_view kFocusPrefix = "focus:";
constexpr std::string_view kSocketSuffix = ".sock";
constexpr double kMinimumWindow = 0.1;
constexpr double kMaximumWindow = 60;
}  // namespace flow_live_recording_texts

[[noreturn]] void refuseRecording(std::string message) { throw ValidationError::invalidValue(message); }

// The node of an act line ("verb:node[=text]"); none for other lines.
std::optional<std::string> actNode(const std::string& line) {
  try {
    FlowStep step = parseAction(line);
    if (step.action == FlowAction::act) return step.node;
  } catch (const ValidationError&) {
  }
  return std::nullopt;
}

// Notes each recorded target that the page, rendered now, does not answer.
void noteUnresolvable(web::WebSessionManager& manager, const std::string& profile,
                      const std::vector<std::string>& lines, const RecordingNote& note) {
  if (!note || lines.empty()) return;
  SemanticNode tree;
  try {
    tree = manager.render(profile);
  } catch (...) {
    return;
  }
  for (const std::string& line : lines) {
    std::optional<std::string> node = actNode(line);
    if (!node) continue;
    try {
      web::resolveSelectorTarget(*node, tree, false);
    } catch (const std::exception& error) {
      note(std::string(flow_live_recording_texts::kUnresolved) + *node +
           std::string(flow_live_recording_texts::kUnresolvedEnd) + error.what());
    }
  }
}

std::vector<std::string> recordWeb(const std::string& url, double window, const RecordingNote& note) {
  FlowWebSessions sessions(flow_live_recording_texts::kRootPrefix);
  const std::string profile =
      std::string(flow_live_recording_texts::kProfilePrefix) + foundation::toLowerCase(foundation::randomUuid());
  sessions.manager().open(profile, url, FlowRunner::pageWidth, FlowRunner::pageHeight);
  std::vector<std::string> lines = observeWebPage(sessions.manager(), profile, window, {}, note);
  sessions.manager().close(profile);
  return lines;
}

std::vector<std::string> recordApplication(const std::string& text, double window, const RecordingNote& note) {
  std::optional<RunningApplication> app = findApplication(runningApplications(), text);
  if (!app)
    refuseRecording(std::string(flow_live_recording_texts::kNotRunning) + text +
                    std::string(flow_live_recording_texts::kNotRunningEnd));
  std::vector<std::string> lines;
  bool droppedFocus = false;
  const std::string secret = std::string("=") + witness::RecordedAXEvent::redacted;
  for (std::string& line : witness::AXEventRecorder::record(app->pid, window)) {
    if (line.starts_with(flow_live_recording_texts::kFocusPrefix)) {
      droppedFocus = true;
      continue;
    }
    // Text typed into a secure field is never recorded.
    if (line.starts_with("type:") && line.ends_with(secret)) continue;
    lines.push_back(std::move(line));
  }
  if (droppedFocus && note) note(std::string(flow_live_recording_texts::kFocusDropped));
  return lines;
}

}  // namespace

std::string urlForMessage(std::string_view url) {
  const std::size_t scheme = url.find("://");
  const std::size_t start = scheme == std::string_view::npos ? 0 : scheme + 3;
  const std::size_t authorityEnd = std::min(url.find_first_of("/?#", start), url.size());
  const std::size_t at = url.substr(0, authorityEnd).rfind('@');
  if (at == std::string_view::npos || at < start) return std::string(url);
  return std::string(url.substr(0, start)) + std::string(flow_live_recording_texts::kRedactedUser) +
         std::string(url.substr(at));
}

double observationWindow(double duration) {
  if (std::isnan(duration)) return flow_live_recording_texts::kMinimumWindow;
  return std::clamp(duration, flow_live_recording_texts::kMinimumWindow, flow_live_recording_texts::kMaximumWindow);
}

std::optional<RunningApplication> findApplication(const std::vector<RunningApplication>& applications,
                                                  const std::string& text) {
  const std::string wanted = foundation::toLowerCase(text);
  for (const RunningApplication& app : applications)
    if (foundation::toLowerCase(app.name) == wanted || foundation::toLowerCase(app.applicationId) == wanted) return app;
  return std::nullopt;
}

std::vector<RunningApplication> runningApplications() {
  namespace ax = platform::accessibility;
  const std::filesystem::path folder = ax::busFolderPath();
  if (!ax::isTrustedFolder(folder)) return {};
  std::vector<long> pids;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string file = entry.path().filename().string();
    if (!file.ends_with(flow_live_recording_texts::kSocketSuffix)) continue;
    const std::string digits = file.substr(0, file.size() - flow_live_recording_texts::kSocketSuffix.size());
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        digits.size() > 9)
      continue;
    pids.push_back(std::stol(digits));
  }
  std::sort(pids.begin(), pids.end());
  ax::BusElementSource source(folder);
  std::vector<RunningApplication> applications;
  for (long pid : pids) {
    ax::AxResult<ax::HelloInfo> hello = source.hello(pid);
    if (hello.ok()) applications.push_back({pid, hello.value->name, hello.value->applicationId});
  }
  return applications;
}

std::vector<std::string> observeWebPage(web::WebSessionManager& manager, const std::string& profile, double window,
                                        const std::function<void()>& whileObserving, const RecordingNote& note) {
  const auto start = std::chrono::steady_clock::now();
  manager.observeRecordedActions(profile, 0);
  if (whileObserving) whileObserving();
  const auto end = start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                               std::chrono::duration<double>(observationWindow(window)));
  std::this_thread::sleep_until(end);
  std::vector<std::string> lines = manager.observeRecordedActions(profile, 0);
  noteUnresolvable(manager, profile, lines, note);
  return lines;
}

FlowSpec recordLive(const std::string& name, const std::optional<std::string>& url,
                    const std::optional<std::string>& app, double duration, const std::vector<std::string>& actions,
                    const std::optional<std::string>& expectText, const RecordingNote& note) {
  const double window = observationWindow(duration);
  std::vector<std::string> all = actions;
  if (url && !url->empty()) {
    if (!FlowRunner::isOpenableURL(*url))
      refuseRecording(std::string(flow_live_recording_texts::kInvalidURL) + urlForMessage(*url) + "'");
    std::vector<std::string> lines = recordWeb(*url, window, note);
    all.insert(all.end(), lines.begin(), lines.end());
    return buildSpec(name, std::nullopt, url, all, expectText);
  }
  const std::string text = app ? foundation::trimWhitespace(*app) : std::string();
  if (text.empty()) refuseRecording(std::string(flow_live_recording_texts::kNeedsTarget));
  std::vector<std::string> lines = recordApplication(text, window, note);
  all.insert(all.end(), lines.begin(), lines.end());
  return buildSpec(name, text, std::nullopt, all, expectText);
}

}  // namespace quorbelui::cli::FlowRecorder
