#pragma once
// The views that tie rendering to the visibility mask: the gate draws a probe
// transparent while its id is hidden, the sentinel behind the root confirms
// that the root rendered; both note the mask generation they rendered under.

#include <memory>
#include <string>

#include "platform/ui/view.hpp"
#include "probe/sink/probe_visibility_mask.hpp"

namespace quorbelui::probe {

// The content under the mask of its environment; outside any root the content unchanged.
platform::ui::View probeMaskGate(std::string id, platform::ui::View content);

// A clear view that acknowledges under `maskSentinelKey` each time it renders.
platform::ui::View probeMaskSentinel(std::shared_ptr<ProbeVisibilityMask> mask);

}  // namespace quorbelui::probe
