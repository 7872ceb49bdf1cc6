#include "probe/harness/walk_step.hpp"

#include "probe/machine/transition.hpp"

namespace quorbelui::probe {

std::string WalkStep::label() const {
  if (!from || !action) return "(entry) " + to;
  return moveLabel(*from, *action, to);
}

}  // namespace quorbelui::probe
