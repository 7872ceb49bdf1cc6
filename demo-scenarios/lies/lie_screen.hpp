#pragma once
// The frame every cross-validation fixture shares: a leading stack with
// spacing 8, padded by 16 on all edges.

#include <vector>

#include "platform/ui/view.hpp"

namespace quorbelui::demo {

platform::ui::View lieScreen(std::vector<platform::ui::View> rows);

}  // namespace quorbelui::demo
