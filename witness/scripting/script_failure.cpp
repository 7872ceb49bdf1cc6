#include "witness/scripting/script_failure.hpp"

#include "platform/foundation/number_text.hpp"

namespace quorbelui::witness {

using foundation::platformDescription;

ScriptFailure ScriptFailure::unsupportedLanguage(const std::string& language) {
  return {Case::unsupportedLanguage,
          "unsupported script language '" + language + "' \u2014 expected 'applescript' or 'jxa'"};
}
ScriptFailure ScriptFailure::invalidTimeout(double timeout) {
  return {Case::invalidTimeout, "script timeout must be in (0, 60] seconds, got " + platformDescription(timeout)};
}
ScriptFailure ScriptFailure::activateBlockedByOpenMenu(std::int32_t pid) {
  return {Case::activateBlockedByOpenMenu,
          "DO-029 safety refusal: target pid " + std::to_string(pid) +
              " has an open popup AXMenu; AppleScript 'activate' deadlocks NSEventTrackingRunLoopMode until menu "
              "dismissal"};
}
ScriptFailure ScriptFailure::timedOut(double timeout) {
  return {Case::timedOut,
          "osascript timed out after " + platformDescription(timeout) + "s and its process group was terminated"};
}
ScriptFailure ScriptFailure::executionFailed(const std::string& text) {
  return {Case::executionFailed, "osascript execution failed: " + text};
}
ScriptFailure ScriptFailure::disabledByPolicy() {
  return {Case::disabledByPolicy, "live_script is disabled by QUORBELUI_DISABLE_OS_SCRIPT=1"};
}
ScriptFailure ScriptFailure::emptyOrOversizedScript() {
  return {Case::emptyOrOversizedScript, "script must be nonempty and at most 65536 UTF-8 bytes"};
}

}  // namespace quorbelui::witness
