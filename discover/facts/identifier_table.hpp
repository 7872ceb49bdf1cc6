#pragma once
// The identifier tokens of one file, each interned once and ranked by its
// text, so that the names inside any span are gathered and sorted as numbers
// without comparing texts again.

#include <cstdint>
#include <string_view>
#include <vector>

#include "discover/facts/sorted_names.hpp"
#include "discover/syntax/swift_source.hpp"

namespace quorbelui::discover {

class IdentifierTable {
 public:
  explicit IdentifierTable(SwiftSource const& source);

  // The texts of the identifier tokens in the span (keywords, literals and `$0` are not identifiers).
  SortedNames namesIn(TokenSpan span) const;
  SortedNames allNames() const;

 private:
  static constexpr std::uint32_t kNone = static_cast<std::uint32_t>(-1);

  std::vector<std::uint32_t> ranks_;         // per token: the rank of its name in text order, or kNone
  std::vector<std::string_view> sorted_;     // per rank: the name's text
  mutable std::vector<std::uint32_t> seen_;  // per rank: the query that saw it last
  mutable std::uint32_t query_ = 0;
};

}  // namespace quorbelui::discover
