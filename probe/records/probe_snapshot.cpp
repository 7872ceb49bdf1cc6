#include "probe/records/probe_snapshot.hpp"

namespace quorbelui::probe {

void ProbeSnapshot::combine(const ProbeSnapshot& next) {
  records.insert(records.end(), next.records.begin(), next.records.end());
  if (!viewport) viewport = next.viewport;
}

}  // namespace quorbelui::probe
