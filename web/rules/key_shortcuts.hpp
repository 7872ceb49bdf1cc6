#pragma once
// Keyboard shortcuts a control announces for its action: a label that names a
// key combination, as a toolbar button's tooltip does ("Bold (Ctrl+B)",
// "Quote (Alt+Shift+Q)", "Undo (⌘Z)"), or an aria-keyshortcuts attribute. A
// person who reads the tooltip works the action from the keyboard by those
// keys, so the button needs no tab stop of its own for it.
//
//   namesKeyShortcut("Bold (Ctrl+B)")          -> true
//   namesKeyShortcut("Shift-click to add")     -> false  (the action still takes the mouse)
//   namesKeyShortcut("Alternate view")         -> false

#include <string_view>

namespace quorbelui::web {

// The text names a modifier key joined to another key by "+" or "-" (Ctrl, Control, Strg, Alt, Shift, Cmd, Command,
// Meta, Option, Opt, Super, case aside, as a word of its own), or a modifier symbol (⌘ ⌥ ⇧ ⌃) before a key: one
// character, a named key (Enter, Esc, an arrow, F5) or another modifier. A modifier joined to a longer word
// ("Shift-click", "alt-text") names no keyboard shortcut.
bool namesKeyShortcut(std::string_view text);

}  // namespace quorbelui::web
