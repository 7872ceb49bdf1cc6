#pragma once
// Pointer and keyboard input delivered to a hosting view (`HostingView::handle`).
// Points are in the host's coordinates; key codes are macOS virtual key codes
// (key_codes.hpp) and modifier flags their raw event flags.
//
//   host.handle(MouseEvent{MouseEvent::Kind::leftDown, {40, 12}});
//   host.handle(KeyEvent{KeyCode::a, ModifierFlag::command});   // select all
//   host.handle(KeyEvent{0, 0, "héllo"});                       // typed text

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "platform/ui/geometry.hpp"

namespace quorbelui::platform::ui {

struct MouseEvent {
  enum class Kind { leftDown, leftUp, rightDown, rightUp, moved, leftDragged, scroll };
  Kind kind = Kind::moved;
  Point point;
  int clickCount = 1;
  // For a scroll: the points the content moves down (negative scrolls towards the end).
  double scrollDeltaY = 0;
};

struct ModifierFlag {
  static constexpr std::uint64_t shift = 0x20000;
  static constexpr std::uint64_t control = 0x40000;
  static constexpr std::uint64_t option = 0x80000;
  static constexpr std::uint64_t command = 0x100000;
};

struct KeyEvent {
  std::uint16_t keyCode = 0;
  std::uint64_t modifierFlags = 0;
  // The characters the key produced; when absent the key types its US-layout character.
  std::optional<std::string> text;
};

using InputEvent = std::variant<MouseEvent, KeyEvent>;

}  // namespace quorbelui::platform::ui
