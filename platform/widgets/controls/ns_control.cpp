#include "platform/widgets/controls/ns_control.hpp"

namespace quorbelui::platform::widgets {

const DrawStyle& NSControl::style() const { return DrawStyle::of(effectiveAppearance()); }

ui::ResolvedColor NSControl::textColor() const { return enabled_ ? style().label : style().disabledLabel; }

}  // namespace quorbelui::platform::widgets
