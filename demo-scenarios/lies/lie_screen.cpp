#include "demo-scenarios/lies/lie_screen.hpp"

#include "platform/ui/ui.hpp"

namespace quorbelui::demo {

platform::ui::View lieScreen(std::vector<platform::ui::View> rows) {
  return platform::ui::VStack(platform::ui::HorizontalAlignment::leading, 8, std::move(rows)).padding(16);
}

}  // namespace quorbelui::demo
