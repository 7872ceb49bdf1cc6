#include "probe/scenario/probe_action_error.hpp"

namespace quorbelui::probe {

ProbeActionError ProbeActionError::unknownProbe(std::string id) {
  std::string text = "no action binding registered for probe id '" + id + "'";
  return ProbeActionError(Case::unknownProbe, std::move(id), {}, text);
}

ProbeActionError ProbeActionError::typeMismatch(std::string id, std::string expected) {
  std::string text = "probe id '" + id + "' has no " + expected + " binding";
  return ProbeActionError(Case::typeMismatch, std::move(id), std::move(expected), text);
}

}  // namespace quorbelui::probe
