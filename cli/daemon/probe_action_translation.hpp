#pragma once
// Turns a request's action into the action that the engine performs.

#include <string>

#include "cli/daemon/daemon_request.hpp"
#include "platform/foundation/error.hpp"
#include "probe/scenario/probe_action.hpp"

namespace quorbelui::cli {

class ActionTranslationError : public Error {
 public:
  enum class Case { unknownKind, missingArgument };

  // "unknown action '<kind>' — expected one of: tap, toggle, setText, setSlider"
  static ActionTranslationError unknownKind(const std::string& kind);
  // "action '<kind>' requires a '<argument>' argument"
  static ActionTranslationError missingArgument(const std::string& kind, const std::string& argument);

  Case errorCase() const { return case_; }

 private:
  ActionTranslationError(Case c, const std::string& text) : Error(text), case_(c) {}
  Case case_;
};

// The kind is matched exactly; text counts only for setText, value only for setSlider.
probe::ProbeAction probeAction(const DaemonAction& action);

}  // namespace quorbelui::cli
