#pragma once
// Runs one OS script (AppleScript or JavaScript for Automation) through the
// system's script interpreter under fixed limits: a policy switch, a size
// limit, a time limit after which the child's whole session is stopped,
// capped output, an environment without credentials or this system's own
// settings, and a refusal to activate an application that shows a pop-up
// menu. The child is guarded: it and everything it started die with the run.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/accessibility/client/ax_element_source.hpp"
#include "witness/scripting/live_script_report.hpp"
#include "witness/scripting/script_failure.hpp"

namespace quorbelui::witness {

class AppleScriptRunner {
 public:
  using Failure = ScriptFailure;
  using Environment = std::map<std::string, std::string>;

  static constexpr std::size_t maximumScriptBytes = 65536;
  static constexpr std::size_t maximumOutputBytes = 262144;
  static constexpr double maximumTimeout = 60;
  // Seconds: collecting output after a normal exit; between SIGTERM and the
  // session's kill; collecting output after a forced stop; asking logind.
  static constexpr double exitCollection = 2.0;
  static constexpr double stopGrace = 0.1;
  static constexpr double stoppedCollection = 1.0;
  static constexpr double lockQueryDeadline = 1.0;
  static constexpr std::string_view defaultInterpreter = "/usr/bin/osascript";
  static constexpr std::string_view lockedNote = "[note: macOS screen is currently locked]";

  struct Options {
    std::filesystem::path interpreter{defaultInterpreter};
    std::function<bool()> isScreenLocked;
    std::function<bool(long pid)> hasOpenPopupMenu;
  };

  // Empty functions take the defaults: logind's lock hint, and menus read on the session's bus.
  explicit AppleScriptRunner(Options options);
  AppleScriptRunner();

  // Throws Failure; a script that exits non-zero is a report, not a failure.
  LiveScriptReport run(const std::string& script, const std::string& language, std::optional<std::int32_t> targetPID,
                       bool allowMenuActivate, double timeout, const Environment& environment) const;

  // The environment without QUORBELUI_*, OP_*, SSH_AUTH_SOCK and names
  // ending in a credential word (case ignored); nothing added.
  static Environment sanitizedEnvironment(const Environment& environment);
  // The word "activate", case ignored, between word boundaries.
  static bool containsActivateCall(std::string_view script);
  // logind's LockedHint of $XDG_SESSION_ID, asked within 1 s; false when unknown.
  static bool sessionIsLocked();
  // An AXMenu among the application's children.
  static bool hasOpenPopupMenu(platform::accessibility::AxElementSource& source, long pid);

 private:
  Options options_;
};

}  // namespace quorbelui::witness
