#pragma once
// The menu bar of the workbench window: the application menu (set-up, quit)
// and the Edit menu, whose items run the web view's editing commands.

#include <array>
#include <string_view>

typedef struct _GMenu GMenu;

namespace quorbelui::workbench {

struct MenuItem {
  // The action's name in the "app." group.
  std::string_view action;
  std::string_view title;
  std::string_view accelerator;
  // The web view's editing command for Edit items; empty otherwise.
  std::string_view editingCommand;
  // A separator comes before this item.
  bool startsSection = false;
};

namespace workbench_menus {
inline constexpr std::string_view applicationMenuTitle = "QuorbelUI";
inline constexpr std::string_view editMenuTitle = "Edit";
inline constexpr std::string_view setupAction = "open-setup-wizard";
inline constexpr std::string_view quitAction = "quit";

inline constexpr std::array<MenuItem, 2> applicationItems{{
    {setupAction, "Set Up CLI & Coding Agents\u2026", "<Control>comma", "", false},
    {quitAction, "Quit QuorbelUI", "<Control>q", "", true},
}};

inline constexpr std::array<MenuItem, 6> editItems{{
    {"undo", "Undo", "<Control>z", "Undo", false},
    {"redo", "Redo", "<Shift><Control>z", "Redo", false},
    {"cut", "Cut", "<Control>x", "Cut", true},
    {"copy", "Copy", "<Control>c", "Copy", false},
    {"paste", "Paste", "<Control>v", "Paste", false},
    {"select-all", "Select All", "<Control>a", "SelectAll", false},
}};
}  // namespace workbench_menus

// The menu bar model: the application menu, then Edit; new reference.
GMenu* buildWorkbenchMenuBar();

}  // namespace quorbelui::workbench
