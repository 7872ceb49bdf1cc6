#pragma once
// For every bracket token, the index of its partner, computed once so that a
// parser skips any bracketed run in constant time. `(` `[` `{` pair with their
// closers; an interpolating string's head, middles and tail pair in a chain.
// Unpaired brackets have no partner.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "discover/syntax/token.hpp"

namespace quorbelui::discover {

constexpr std::size_t noPartner = static_cast<std::size_t>(-1);

// Token indices fit in 32 bits (a token takes at least a byte of a text of at
// most maxTextSize bytes), which halves the table of a large file.
using PartnerTable = std::vector<std::uint32_t>;
constexpr std::uint32_t noPartnerEntry = static_cast<std::uint32_t>(-1);

// partner[i] is the token index paired with token i, or noPartnerEntry. A
// string middle pairs forward with the next piece of its string.
PartnerTable matchBrackets(std::string_view text, std::vector<Token> const& tokens);

}  // namespace quorbelui::discover
