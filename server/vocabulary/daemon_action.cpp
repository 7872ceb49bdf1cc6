#include "server/vocabulary/daemon_action.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kUnknownLead = "unknown action '";
constexpr std::string_view kUnknownTail = "' \u2014 expected one of: ";
constexpr std::string_view kKindSeparator = ", ";
constexpr std::string_view kMissingLead = "action '";
constexpr std::string_view kMissingMiddle = "' requires a '";
constexpr std::string_view kDaemonActionMissingTail = "' argument";
constexpr std::string_view kTextArgument = "text";
constexpr std::string_view kValueArgument = "value";

std::string kindList() {
  std::string list;
  for (std::string_view kind : DaemonAction::kinds) {
    if (!list.empty()) list += kKindSeparator;
    list += kind;
  }
  return list;
}

}  // namespace

DaemonAction::TranslationError DaemonAction::TranslationError::unknownKind(const std::string& kind) {
  return TranslationError(Case::unknownKind, std::string(kUnknownLead) + kind + std::string(kUnknownTail) + kindList());
}

DaemonAction::TranslationError DaemonAction::TranslationError::missingArgument(const std::string& kind,
                                                                               const std::string& argument) {
  return TranslationError(Case::missingArgument, std::string(kMissingLead) + kind + std::string(kMissingMiddle) +
                                                     argument + std::string(kDaemonActionMissingTail));
}

probe::ProbeAction DaemonAction::probeAction() const {
  if (kind == kinds[0]) return probe::ProbeAction::tap(probe);
  if (kind == kinds[1]) return probe::ProbeAction::toggle(probe);
  if (kind == kinds[2]) {
    if (!text) throw TranslationError::missingArgument(kind, std::string(kTextArgument));
    return probe::ProbeAction::setText(probe, *text);
  }
  if (kind == kinds[3]) {
    if (!value) throw TranslationError::missingArgument(kind, std::string(kValueArgument));
    return probe::ProbeAction::setSlider(probe, *value);
  }
  throw TranslationError::unknownKind(kind);
}

}  // namespace quorbelui::cli
