#include <array>
#include <utility>

#include "witness/reading/ax_reader.hpp"

namespace quorbelui::witness {
namespace {

using Kind = Role::Kind;

constexpr std::array<std::pair<std::string_view, Kind>, 23> kRoles{{
    {"AXStaticText", Kind::text},
    {"AXButton", Kind::button},
    {"AXCheckBox", Kind::toggle},
    {"AXRadioButton", Kind::toggle},
    {"AXSlider", Kind::slider},
    {"AXTextField", Kind::textField},
    {"AXTextArea", Kind::textField},
    {"AXImage", Kind::image},
    {"AXTable", Kind::list},
    {"AXOutline", Kind::list},
    {"AXList", Kind::list},
    {"AXRow", Kind::listRow},
    {"AXToolbar", Kind::navigation},
    {"AXMenuBar", Kind::navigation},
    {"AXTabGroup", Kind::tabBar},
    {"AXMenu", Kind::menu},
    {"AXMenuButton", Kind::menu},
    {"AXPopUpButton", Kind::menu},
    {"AXMenuBarItem", Kind::menu},
    {"AXMenuItem", Kind::menu},
    {"AXGroup", Kind::container},
    {"AXScrollArea", Kind::container},
    {"AXSplitGroup", Kind::container},
}};

}  // namespace

Role AXReader::role(std::string_view axRole) {
  if (axRole.empty()) return Role::custom("unknown");
  for (const auto& [name, kind] : kRoles)
    if (name == axRole) return kind;
  return Role::custom(std::string(axRole));
}

}  // namespace quorbelui::witness
