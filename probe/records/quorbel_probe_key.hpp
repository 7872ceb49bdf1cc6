#pragma once
// The preference keys under which probed views report upwards: their records
// (with the root's viewport), and the ids that could not name a probe.

#include <string>
#include <vector>

#include "platform/ui/preference.hpp"
#include "probe/records/probe_snapshot.hpp"

namespace quorbelui::probe {

inline const platform::ui::PreferenceKey<ProbeSnapshot> QuorbelProbeKey{
    ProbeSnapshot{}, [](ProbeSnapshot& value, const ProbeSnapshot& next) { value.combine(next); }};

// The violation texts of rejected probe ids, in view order.
inline const platform::ui::PreferenceKey<std::vector<std::string>> ProbeIdViolationKey{
    std::vector<std::string>{}, [](std::vector<std::string>& value, const std::vector<std::string>& next) {
      value.insert(value.end(), next.begin(), next.end());
    }};

}  // namespace quorbelui::probe
