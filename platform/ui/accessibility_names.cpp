#include "platform/ui/accessibility_names.hpp"

#include <array>
#include <string_view>

namespace quorbelui::platform::ui::ax {
namespace {

struct RoleDescription {
  std::string_view role;
  std::string_view subrole;  // empty: any subrole
  std::string_view description;
};

// Subrole rows come before the row of their role.
constexpr std::array<RoleDescription, 11> kRoleDescriptions{{
    {"AXCheckBox", "AXSwitch", "switch"},
    {"AXTextField", "AXSecureTextField", "secure text field"},
    {"AXGroup", "", "group"},
    {"AXStaticText", "", "text"},
    {"AXButton", "", "button"},
    {"AXCheckBox", "", "checkbox"},
    {"AXSlider", "", "slider"},
    {"AXTextField", "", "text field"},
    {"AXImage", "", "image"},
    {"AXScrollArea", "", "scroll area"},
    {"AXScrollBar", "", "scroll bar"},
}};

}  // namespace

std::string roleDescription(const std::string& role, const std::optional<std::string>& subrole) {
  for (const auto& row : kRoleDescriptions) {
    if (row.role != role) continue;
    if (row.subrole.empty() || (subrole && row.subrole == *subrole)) return std::string(row.description);
  }
  return "unknown";
}

}  // namespace quorbelui::platform::ui::ax
