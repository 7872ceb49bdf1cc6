#include "cli/daemon/probe_action_translation.hpp"

namespace quorbelui::cli {

ActionTranslationError ActionTranslationError::unknownKind(const std::string& kind) {
  std::string expected;
  for (const std::string& known : DaemonAction::kinds()) expected += (expected.empty() ? "" : ", ") + known;
  return {Case::unknownKind, "unknown action '" + kind + "' \u2014 expected one of: " + expected};
}

ActionTranslationError ActionTranslationError::missingArgument(const std::string& kind, const std::string& argument) {
  return {Case::missingArgument, "action '" + kind + "' requires a '" + argument + "' argument"};
}

probe::ProbeAction probeAction(const DaemonAction& action) {
  if (action.kind == "tap") return probe::ProbeAction::tap(action.probe);
  if (action.kind == "toggle") return probe::ProbeAction::toggle(action.probe);
  if (action.kind == "setText") {
    if (!action.text) throw ActionTranslationError::missingArgument(action.kind, "text");
    return probe::ProbeAction::setText(action.probe, *action.text);
  }
  if (action.kind == "setSlider") {
    if (!action.value) throw ActionTranslationError::missingArgument(action.kind, "value");
    return probe::ProbeAction::setSlider(action.probe, *action.value);
  }
  throw ActionTranslationError::unknownKind(action.kind);
}

}  // namespace quorbelui::cli
