#include "probe/machine/transition.hpp"

namespace quorbelui::probe {

std::string moveLabel(const std::string& from, const ProbeAction& action, const std::string& to) {
  return from + " --" + action.description() + "--> " + to;
}

std::string Transition::label() const { return moveLabel(from, action, to); }

}  // namespace quorbelui::probe
