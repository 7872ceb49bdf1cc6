#include "probe/machine/machine_path_error.hpp"

namespace quorbelui::probe {

MachinePathError MachinePathError::doesNotStartAtInitial(std::string first, std::string initial) {
  std::string text = "path starts at '" + first + "' but the machine's initial state is '" + initial + "'";
  return MachinePathError(Case::doesNotStartAtInitial, std::move(first), std::move(initial), text);
}

MachinePathError MachinePathError::noTransition(std::string from, std::string to) {
  std::string text = "no transition from '" + from + "' to '" + to + "'";
  return MachinePathError(Case::noTransition, std::move(from), std::move(to), text);
}

MachinePathError MachinePathError::unresolvableState(std::string name) {
  std::string text = "state '" + name + "' is named by the graph but has no definition";
  return MachinePathError(Case::unresolvableState, std::move(name), {}, text);
}

}  // namespace quorbelui::probe
