#pragma once
// Finds the declarations of a lexed Swift file in one pass over its tokens.
// Bracketed runs are skipped through the bracket table; nesting is followed
// with an explicit stack, and blocks nested deeper than maxDeclarationDepth
// are skipped whole.

#include <cstddef>
#include <string_view>
#include <vector>

#include "discover/syntax/bracket_table.hpp"
#include "discover/syntax/declaration_node.hpp"
#include "discover/syntax/token.hpp"

namespace quorbelui::discover {

constexpr std::size_t maxDeclarationDepth = 64;

DeclarationTree parseDeclarations(std::string_view text, std::vector<Token> const& tokens,
                                  PartnerTable const& partners);

}  // namespace quorbelui::discover
