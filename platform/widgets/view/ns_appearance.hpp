#pragma once
// A named appearance: the light one (Aqua) or the dark one (DarkAqua).

#include <string>

#include "platform/ui/color.hpp"

namespace quorbelui::platform::widgets {

inline constexpr const char* NSAppearanceNameAqua = "NSAppearanceNameAqua";
inline constexpr const char* NSAppearanceNameDarkAqua = "NSAppearanceNameDarkAqua";

struct NSAppearance {
  std::string name = NSAppearanceNameAqua;

  static NSAppearance named(std::string name) { return {std::move(name)}; }
  bool isDark() const { return name == NSAppearanceNameDarkAqua; }
  ui::ColorScheme scheme() const { return isDark() ? ui::ColorScheme::dark : ui::ColorScheme::light; }
  friend bool operator==(const NSAppearance&, const NSAppearance&) = default;
};

}  // namespace quorbelui::platform::widgets
