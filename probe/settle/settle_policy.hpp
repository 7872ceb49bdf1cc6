#pragma once
// Whether a state change applied to a hosted scenario may animate.

namespace quorbelui::probe {

enum class SettlePolicy { skipAnimations, runAnimations };

}  // namespace quorbelui::probe
