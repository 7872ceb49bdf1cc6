#include "witness/scripting/apple_script_runner.hpp"

#include <array>
#include <chrono>
#include <cmath>

#include "platform/accessibility/client/bus_element_source.hpp"
#include "platform/accessibility/session/bus_folder.hpp"
#include "platform/foundation/unicode.hpp"
#include "process-guardian/process/guarded_process.hpp"
#include "witness/launcher/bus_child.hpp"
#include "witness/scripting/bounded_child.hpp"

namespace quorbelui::witness {
namespace {

namespace ax = platform::accessibility;

constexpr std::string_view kPolicySwitch = "QUORBELUI_DISABLE_OS_SCRIPT";
constexpr std::array<std::string_view, 2> kDeniedPrefixes{"QUORBELUI_", "OP_"};
constexpr std::array<std::string_view, 8> kDeniedSuffixes{"_TOKEN",      "_KEY",   "_SECRET", "_PASSWORD",
                                                          "_CREDENTIAL", "_PASSWD", "_APIKEY", "_PAT"};
constexpr std::array<std::string_view, 1> kDeniedNames{"SSH_AUTH_SOCK"};
constexpr std::string_view kLoginctl = "/usr/bin/loginctl";

bool isWordByte(char c) {
  auto u = static_cast<unsigned char>(c);
  return std::isalnum(u) != 0 || c == '_' || u >= 0x80;
}

std::string asciiUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Line breaks trimmed from both ends: U+000A to U+000D, U+0085, U+2028, U+2029.
std::string trimLineBreaks(std::string_view text) {
  auto breakAt = [&](std::size_t i, bool back) -> std::size_t {
    std::string_view rest = back ? text.substr(0, i) : text.substr(i);
    if (rest.empty()) return 0;
    char c = back ? rest.back() : rest.front();
    if (c >= '\n' && c <= '\r') return 1;
    for (std::string_view mark : {std::string_view("\xC2\x85"), std::string_view("\xE2\x80\xA8"),
                                  std::string_view("\xE2\x80\xA9")})
      if (back ? rest.ends_with(mark) : rest.starts_with(mark)) return mark.size();
    return 0;
  };
  std::size_t start = 0, end = text.size();
  while (std::size_t n = breakAt(start, false)) start += n;
  while (end > start)
    if (std::size_t n = breakAt(end, true)) end -= n; else break;
  return std::string(text.substr(start, end - start));
}

std::string reportedText(const std::string& bytes) { return trimLineBreaks(foundation::repairUtf8(bytes)); }

bool menuOpenOnTheBus(long pid) {
  ax::BusElementSource source(ax::busFolderPath());
  return AppleScriptRunner::hasOpenPopupMenu(source, pid);
}

}  // namespace

AppleScriptRunner::AppleScriptRunner(Options options) : options_(std::move(options)) {
  if (!options_.isScreenLocked) options_.isScreenLocked = sessionIsLocked;
  if (!options_.hasOpenPopupMenu) options_.hasOpenPopupMenu = menuOpenOnTheBus;
}

AppleScriptRunner::AppleScriptRunner() : AppleScriptRunner(Options{}) {}

LiveScriptReport AppleScriptRunner::run(const std::string& script, const std::string& language,
                                        std::optional<std::int32_t> targetPID, bool allowMenuActivate, double timeout,
                                        const Environment& environment) const {
  auto policy = environment.find(std::string(kPolicySwitch));
  if (policy != environment.end() && policy->second == "1") throw Failure::disabledByPolicy();
  if (foundation::trimWhitespace(script).empty() || script.size() > maximumScriptBytes)
    throw Failure::emptyOrOversizedScript();
  if (!(std::isfinite(timeout) && timeout > 0 && timeout <= maximumTimeout)) throw Failure::invalidTimeout(timeout);
  const std::string lowered = foundation::toLowerCase(language);
  std::string interpreterLanguage;
  std::string canonical;
  if (lowered == "applescript") {
    interpreterLanguage = "AppleScript";
    canonical = "applescript";
  } else if (lowered == "jxa" || lowered == "javascript") {
    interpreterLanguage = "JavaScript";
    canonical = "jxa";
  } else {
    throw Failure::unsupportedLanguage(language);
  }
  if (targetPID && !allowMenuActivate && containsActivateCall(script) && options_.hasOpenPopupMenu(*targetPID))
    throw Failure::activateBlockedByOpenMenu(*targetPID);

  const bool locked = options_.isScreenLocked();
  const auto start = std::chrono::steady_clock::now();
  BoundedChildRequest request;
  request.executable = options_.interpreter;
  request.arguments = {"-l", interpreterLanguage, "-"};
  request.environment = sanitizedEnvironment(environment);
  request.input = script;
  request.timeout = timeout;
  request.exitCollection = exitCollection;
  request.stopGrace = stopGrace;
  request.stoppedCollection = stoppedCollection;
  request.keptBytes = maximumOutputBytes;
  BoundedChildResult result;
  try {
    result = runBoundedChild(request);
  } catch (const guardian::GuardedProcess::Failure& failure) {
    throw Failure::executionFailed(spawnFailureText(failure));
  }
  if (result.timedOut) throw Failure::timedOut(timeout);

  LiveScriptReport report;
  report.language = canonical;
  report.exitCode = result.exitCode;
  report.standardOutput = reportedText(result.standardOutput);
  report.standardError = reportedText(result.standardError);
  report.durationMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  report.screenLocked = locked;
  if (locked && result.exitCode != 0)
    report.standardError += (report.standardError.empty() ? "" : " ") + std::string(lockedNote);
  return report;
}

AppleScriptRunner::Environment AppleScriptRunner::sanitizedEnvironment(const Environment& environment) {
  Environment kept;
  for (const auto& [name, value] : environment) {
    const std::string upper = asciiUpper(name);
    bool denied = false;
    for (std::string_view prefix : kDeniedPrefixes) denied = denied || upper.starts_with(prefix);
    for (std::string_view suffix : kDeniedSuffixes) denied = denied || upper.ends_with(suffix);
    for (std::string_view exact : kDeniedNames) denied = denied || upper == exact;
    if (!denied) kept.emplace(name, value);
  }
  return kept;
}

bool AppleScriptRunner::containsActivateCall(std::string_view script) {
  constexpr std::string_view word = "activate";
  for (std::size_t at = 0; at + word.size() <= script.size(); ++at) {
    bool same = true;
    for (std::size_t i = 0; same && i < word.size(); ++i)
      same = std::tolower(static_cast<unsigned char>(script[at + i])) == word[i];
    if (!same) continue;
    const bool startsWord = at == 0 || !isWordByte(script[at - 1]);
    const bool endsWord = at + word.size() == script.size() || !isWordByte(script[at + word.size()]);
    if (startsWord && endsWord) return true;
  }
  return false;
}

bool AppleScriptRunner::sessionIsLocked() {
  std::optional<std::string> session = ax::processEnvironment("XDG_SESSION_ID");
  std::error_code error;
  if (!session || session->empty() || !std::filesystem::exists(kLoginctl, error)) return false;
  BoundedChildRequest request;
  request.executable = kLoginctl;
  request.arguments = {"show-session", *session, "-p", "LockedHint", "--value"};
  if (std::optional<std::string> path = ax::processEnvironment("PATH")) request.environment.emplace("PATH", *path);
  request.timeout = lockQueryDeadline;
  request.exitCollection = lockQueryDeadline;
  request.keptBytes = 64;
  try {
    BoundedChildResult result = runBoundedChild(request);
    return !result.timedOut && result.exitCode == 0 && trimLineBreaks(result.standardOutput) == "yes";
  } catch (const Error&) {
    return false;
  }
}

bool AppleScriptRunner::hasOpenPopupMenu(ax::AxElementSource& source, long pid) {
  if (pid < 2) return false;
  ax::AxResult<ax::AxValue> children = source.attribute(ax::applicationElement(pid), "AXChildren");
  const ax::AxElementList* list = children.ok() ? std::get_if<ax::AxElementList>(&*children.value) : nullptr;
  if (list == nullptr) return false;
  for (const ax::AxElementRef& child : *list) {
    ax::AxResult<ax::AxValue> role = source.attribute(ax::AxElement{pid, child}, "AXRole");
    const std::string* text = role.ok() ? std::get_if<std::string>(&*role.value) : nullptr;
    if (text != nullptr && *text == "AXMenu") return true;
  }
  return false;
}

}  // namespace quorbelui::witness
