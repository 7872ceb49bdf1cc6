#pragma once
// The language, locale and appearance arguments an application is started
// with (-AppleLanguages, -AppleLocale, -AppleInterfaceStyle,
// -NSRequiresAquaSystemAppearance, each followed by its value), taken out of
// the arguments and given to the toolkit as its locale and colour scheme.

#include <string>
#include <vector>

#include "platform/ui/color.hpp"

namespace quorbelui::platform::accessibility {

struct LaunchSettings {
  std::string locale = "en_US";
  ui::ColorScheme colorScheme = ui::ColorScheme::light;
  // The arguments left once the settings are taken out, the program's name first.
  std::vector<std::string> arguments;
};

LaunchSettings readLaunchSettings(const std::vector<std::string>& arguments);
// "light" or "dark".
const char* schemeName(ui::ColorScheme scheme);

}  // namespace quorbelui::platform::accessibility
