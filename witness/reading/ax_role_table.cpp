#include <array>
#include <utility>

#include "witness/reading/ax_reader.hpp"

namespace quorbelui::witness {
namespace {

using RoleKind = Role::Kind;

constexpr std::array<std::pair<std::string_view, RoleKind>, 23> kRoles{{
    {"AXStaticText", RoleKind::text},
    {"AXButton", RoleKind::button},
    {"AXCheckBox", RoleKind::toggle},
    {"AXRadioButton", RoleKind::toggle},
    {"AXSlider", RoleKind::slider},
    {"AXTextField", RoleKind::textField},
    {"AXTextArea", RoleKind::textField},
    {"AXImage", RoleKind::image},
    {"AXTable", RoleKind::list},
    {"AXOutline", RoleKind::list},
    {"AXList", RoleKind::list},
    {"AXRow", RoleKind::listRow},
    {"AXToolbar", RoleKind::navigation},
    {"AXMenuBar", RoleKind::navigation},
    {"AXTabGroup", RoleKind::tabBar},
    {"AXMenu", RoleKind::menu},
    {"AXMenuButton", RoleKind::menu},
    {"AXPopUpButton", RoleKind::menu},
    {"AXMenuBarItem", RoleKind::menu},
    {"AXMenuItem", RoleKind::menu},
    {"AXGroup", RoleKind::container},
    {"AXScrollArea", RoleKind::container},
    {"AXSplitGroup", RoleKind::container},
}};

}  // namespace

Role AXReader::role(std::string_view axRole) {
  if (axRole.empty()) return Role::custom("unknown");
  for (const auto& [name, kind] : kRoles)
    if (name == axRole) return kind;
  return Role::custom(std::string(axRole));
}

}  // namespace quorbelui::witness
