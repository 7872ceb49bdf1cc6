#pragma once
// The identifier tokens of one file, each interned once, so that the names
// inside any span are gathered without comparing texts again.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "discover/syntax/swift_source.hpp"

namespace quorbelui::discover {

class IdentifierTable {
 public:
  explicit IdentifierTable(SwiftSource const& source);

  // The texts of the identifier tokens in the span (keywords, literals and `$0` are not identifiers).
  std::set<std::string> namesIn(TokenSpan span) const;
  std::set<std::string> allNames() const;

 private:
  static constexpr std::uint32_t kNone = static_cast<std::uint32_t>(-1);

  std::vector<std::uint32_t> ids_;           // per token: the interned name, or kNone
  std::vector<std::string_view> names_;      // per interned name: its text
  mutable std::vector<std::uint32_t> seen_;  // per name: the query that saw it last
  mutable std::uint32_t query_ = 0;
};

}  // namespace quorbelui::discover
