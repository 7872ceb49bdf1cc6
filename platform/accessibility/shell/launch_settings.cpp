#include "platform/accessibility/shell/launch_settings.hpp"

#include <algorithm>
#include <optional>

#include "platform/foundation/unicode.hpp"

namespace quorbelui::platform::accessibility {

namespace {

// The first language of a list written "(de, en)" or "de", as a locale identifier.
std::string firstLanguage(const std::string& list) {
  std::string text = list;
  std::erase_if(text, [](char c) { return c == '(' || c == ')' || c == '"' || c == ' '; });
  std::string first = text.substr(0, text.find(','));
  std::replace(first.begin(), first.end(), '-', '_');
  return first;
}

bool affirmative(const std::string& value) {
  std::string lower = foundation::toLowerCase(value);
  return lower == "yes" || lower == "true" || lower == "1";
}

}  // namespace

LaunchSettings readLaunchSettings(const std::vector<std::string>& arguments) {
  LaunchSettings settings;
  std::optional<std::string> languages, locale, style;
  bool requiresLight = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    bool known = argument == "-AppleLanguages" || argument == "-AppleLocale" || argument == "-AppleInterfaceStyle" ||
                 argument == "-NSRequiresAquaSystemAppearance";
    if (!known || i + 1 >= arguments.size()) {
      settings.arguments.push_back(argument);
      continue;
    }
    const std::string& value = arguments[++i];
    if (argument == "-AppleLanguages") languages = value;
    if (argument == "-AppleLocale") locale = value;
    if (argument == "-AppleInterfaceStyle") style = value;
    if (argument == "-NSRequiresAquaSystemAppearance") requiresLight = affirmative(value);
  }
  if (locale && !locale->empty()) {
    settings.locale = *locale;
  } else if (languages && !firstLanguage(*languages).empty()) {
    settings.locale = firstLanguage(*languages);
  }
  if (style && foundation::toLowerCase(*style) == "dark" && !requiresLight)
    settings.colorScheme = ui::ColorScheme::dark;
  return settings;
}

const char* schemeName(ui::ColorScheme scheme) { return scheme == ui::ColorScheme::dark ? "dark" : "light"; }

}  // namespace quorbelui::platform::accessibility
