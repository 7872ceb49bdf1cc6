#pragma once
// The simulator's appearance and Dynamic Type presets and its six actions.
// Each is written and typed as its raw value; reading a raw value is an
// exact, case-sensitive match.

#include <array>
#include <optional>
#include <string_view>

namespace quorbelui::cli {

enum class SimulatorAppearance { light, dark };

enum class SimulatorContentSize {
  extraSmall,
  small,
  medium,
  large,
  extraLarge,
  extraExtraLarge,
  extraExtraExtraLarge,
  accessibilityMedium,
  accessibilityLarge,
  accessibilityExtraLarge,
  accessibilityExtraExtraLarge,
  accessibilityExtraExtraExtraLarge,
};

enum class SimulatorAction { tap, swipe, scroll, appearance, contentSize, openURL };

// Raw values in case order: the allowed values and completions of options.
inline constexpr std::array<std::string_view, 2> simulatorAppearanceRawValues{"light", "dark"};
inline constexpr std::array<std::string_view, 12> simulatorContentSizeRawValues{
    "extra-small",
    "small",
    "medium",
    "large",
    "extra-large",
    "extra-extra-large",
    "extra-extra-extra-large",
    "accessibility-medium",
    "accessibility-large",
    "accessibility-extra-large",
    "accessibility-extra-extra-large",
    "accessibility-extra-extra-extra-large",
};
inline constexpr std::array<std::string_view, 6> simulatorActionRawValues{"tap",        "swipe",        "scroll",
                                                                          "appearance", "content_size", "open_url"};

std::string_view rawValue(SimulatorAppearance appearance);
std::string_view rawValue(SimulatorContentSize contentSize);
std::string_view rawValue(SimulatorAction action);

std::optional<SimulatorAppearance> simulatorAppearanceFromText(std::string_view text);
std::optional<SimulatorContentSize> simulatorContentSizeFromText(std::string_view text);
std::optional<SimulatorAction> simulatorActionFromText(std::string_view text);

}  // namespace quorbelui::cli
