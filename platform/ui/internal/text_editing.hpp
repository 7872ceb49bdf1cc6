#pragma once
// The edits of a single-line field whose caret stays at the end: typed text is
// appended or replaces a whole selection; backspace removes the selection or
// the last user-perceived character.

#include <string>
#include <string_view>

namespace quorbelui::platform::ui {

std::string insertingText(const std::string& text, std::string_view typed, bool replacesSelection);
std::string deletingBackward(const std::string& text, bool deletesSelection);
// The typed characters a field takes: control characters are dropped.
std::string typeableText(std::string_view characters);
// One bullet per user-perceived character, as a secure field draws its text.
std::string bullets(std::string_view text);

}  // namespace quorbelui::platform::ui
