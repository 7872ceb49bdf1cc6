#pragma once
// The records of one render with the root's extent, and how the snapshots of
// sibling views combine.

#include <optional>
#include <vector>

#include "probe/records/probe_record.hpp"

namespace quorbelui::probe {

struct ProbeSnapshot {
  std::optional<Rect> viewport;
  // In the order the views delivered them; assembly uses it as record order.
  std::vector<ProbeRecord> records;

  // Appends the next snapshot's records; the first viewport present stays.
  void combine(const ProbeSnapshot& next);

  friend bool operator==(const ProbeSnapshot&, const ProbeSnapshot&) = default;
};

}  // namespace quorbelui::probe
