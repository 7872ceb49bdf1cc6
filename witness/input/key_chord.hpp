#pragma once
// One key with its modifiers: "cmd+shift+z", "return", "Ctrl + A".

#include <cstdint>
#include <string_view>

namespace quorbelui::witness {

struct KeyChord {
  std::uint16_t keyCode = 0;
  std::uint64_t rawFlags = 0;

  static constexpr std::uint64_t commandFlag = 0x100000;
  static constexpr std::uint64_t controlFlag = 0x40000;
  static constexpr std::uint64_t alternateFlag = 0x80000;
  static constexpr std::uint64_t shiftFlag = 0x20000;

  // Modifier words then a key name, joined by "+", in any case; fails with
  // NativeInputFailure::invalidKeyChord.
  static KeyChord parse(std::string_view text);

  friend bool operator==(const KeyChord&, const KeyChord&) = default;
};

// The text without spaces and tabs at either end (line breaks stay).
std::string_view trimSpacesAndTabs(std::string_view text);

}  // namespace quorbelui::witness
