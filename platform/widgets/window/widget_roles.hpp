#pragma once
// The accessibility role of a widget, by class (a subclass takes its base's role).

#include <string>

#include "platform/widgets/view/ns_view.hpp"

namespace quorbelui::platform::widgets {

std::string accessibilityRole(const NSView& view);

}  // namespace quorbelui::platform::widgets
