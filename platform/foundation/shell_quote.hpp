#pragma once
// Texts pasted into suggested shell commands.

#include <string>
#include <string_view>

namespace quorbelui::foundation {

// The text as one POSIX shell word: unchanged when it is not empty and holds
// only [A-Za-z0-9._-], else in single quotes with each ' written as '\''.
std::string shellWord(std::string_view text);

}  // namespace quorbelui::foundation
