#pragma once
// macOS virtual key codes: the named keys, and the characters each key types
// on the US layout.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quorbelui::platform::ui {

struct KeyCode {
  static constexpr std::uint16_t a = 0;
  static constexpr std::uint16_t returnKey = 36;
  static constexpr std::uint16_t tab = 48;
  static constexpr std::uint16_t space = 49;
  static constexpr std::uint16_t backspace = 51;
};

struct NamedKey {
  std::string_view name;
  std::uint16_t code;
};

// The 75 key names and their codes ("return" and "enter" share 36, "esc" and "escape" 53).
std::span<const NamedKey> namedKeys();
std::optional<std::uint16_t> keyCodeNamed(std::string_view name);

// What the key types on the US layout, with or without shift; absent for keys
// that type nothing (return, tab, backspace, arrows, function keys, ...).
std::optional<std::string> usLayoutCharacter(std::uint16_t code, bool shifted);

}  // namespace quorbelui::platform::ui
