#pragma once
// The addressed part of an application: one window's content or toolbar, the
// menu bar, or the extras (status) menu bar.

#include <optional>
#include <string>
#include <string_view>

namespace quorbelui::witness {

struct Surface {
  enum class Kind { window, windowToolbar, menuBar, extrasMenuBar };

  Kind kind = Kind::window;
  // The window index for the two window kinds, counted from 0.
  long long index = 0;

  static Surface window(long long index) { return {Kind::window, index}; }
  static Surface windowToolbar(long long index) { return {Kind::windowToolbar, index}; }
  static Surface menuBar() { return {Kind::menuBar, 0}; }
  static Surface extrasMenuBar() { return {Kind::extrasMenuBar, 0}; }

  // "window:N", "toolbar:N", "menubar" or "extras".
  std::string description() const;
  // The surface an argument names: "toolbar:N", "menubar", "menu-bar",
  // "extras", "extras-menubar", "status" in any case, "window:N" or a bare N.
  static std::optional<Surface> fromArgument(std::string_view argument);

  friend bool operator==(const Surface&, const Surface&) = default;
};

}  // namespace quorbelui::witness
