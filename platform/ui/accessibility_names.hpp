#pragma once
// The role, subrole, action and attribute names of the accessibility
// projection, and the fixed table of role descriptions.

#include <optional>
#include <string>

namespace quorbelui::platform::ui::ax {

inline constexpr const char* group = "AXGroup";
inline constexpr const char* staticText = "AXStaticText";
inline constexpr const char* button = "AXButton";
inline constexpr const char* checkBox = "AXCheckBox";
inline constexpr const char* slider = "AXSlider";
inline constexpr const char* textField = "AXTextField";
inline constexpr const char* image = "AXImage";
inline constexpr const char* scrollArea = "AXScrollArea";
inline constexpr const char* scrollBar = "AXScrollBar";

inline constexpr const char* hostingView = "AXHostingView";
inline constexpr const char* switchSubrole = "AXSwitch";
inline constexpr const char* secureTextField = "AXSecureTextField";

inline constexpr const char* press = "AXPress";
inline constexpr const char* increment = "AXIncrement";
inline constexpr const char* decrement = "AXDecrement";
inline constexpr const char* confirm = "AXConfirm";
inline constexpr const char* showMenu = "AXShowMenu";

inline constexpr const char* valueAttribute = "AXValue";
inline constexpr const char* focusedAttribute = "AXFocused";

// The description of a role (and subrole), as "button" or "text field".
std::string roleDescription(const std::string& role, const std::optional<std::string>& subrole);

}  // namespace quorbelui::platform::ui::ax
