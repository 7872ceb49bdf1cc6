#pragma once
// For every bracket token, the index of its partner, computed once so that a
// parser skips any bracketed run in constant time. `(` `[` `{` pair with their
// closers; an interpolating string's head, middles and tail pair in a chain.
// Unpaired brackets have no partner.

#include <cstddef>
#include <string_view>
#include <vector>

#include "discover/syntax/token.hpp"

namespace quorbelui::discover {

constexpr std::size_t noPartner = static_cast<std::size_t>(-1);

// partner[i] is the token index paired with token i, or noPartner. A string
// middle pairs forward with the next piece of its string.
std::vector<std::size_t> matchBrackets(std::string_view text, std::vector<Token> const& tokens);

}  // namespace quorbelui::discover
