#pragma once
// Splits Swift source text into tokens. Never fails: a byte that starts
// nothing becomes an `unknown` token, and unclosed strings and comments end
// at their line break (one-line strings) or at the end of the text.

#include <string_view>
#include <vector>

#include "discover/syntax/token.hpp"

namespace quorbelui::discover {

std::vector<Token> lexSwift(std::string_view text);

}  // namespace quorbelui::discover
