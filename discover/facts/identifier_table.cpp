#include "discover/facts/identifier_table.hpp"

#include <algorithm>
#include <functional>
#include <numeric>
#include <string>

namespace quorbelui::discover {
namespace {

SortedNames namesOfRanks(std::vector<std::uint32_t> const& ranks, std::vector<std::string_view> const& sorted) {
  std::vector<std::string> names;
  names.reserve(ranks.size());
  for (std::uint32_t rank : ranks) names.emplace_back(sorted[rank]);
  return SortedNames::fromSorted(std::move(names));
}

}  // namespace

IdentifierTable::IdentifierTable(SwiftSource const& source) {
  auto tokens = source.tokens();
  std::string_view text = source.text();
  std::vector<std::uint32_t> ids(tokens.size(), kNone);
  std::vector<std::string_view> names;
  // Open addressing over a power-of-two table at least twice the identifier count.
  std::size_t identifiers = 0;
  for (Token const& token : tokens) identifiers += token.kind == TokenKind::identifier ? 1 : 0;
  std::size_t capacity = 16;
  while (capacity < 2 * identifiers) capacity *= 2;
  std::vector<std::uint32_t> slots(capacity, kNone);
  std::hash<std::string_view> hash;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::identifier) continue;
    std::string_view name = tokens[i].textIn(text);
    std::size_t slot = hash(name) & (capacity - 1);
    while (slots[slot] != kNone && names[slots[slot]] != name) slot = (slot + 1) & (capacity - 1);
    if (slots[slot] == kNone) {
      slots[slot] = static_cast<std::uint32_t>(names.size());
      names.push_back(name);
    }
    ids[i] = slots[slot];
  }
  // Each distinct name is compared with others once, here; queries then sort ranks.
  std::vector<std::uint32_t> order(names.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return names[a] < names[b]; });
  std::vector<std::uint32_t> rankOf(names.size());
  sorted_.reserve(names.size());
  for (std::uint32_t rank = 0; rank < order.size(); ++rank) {
    rankOf[order[rank]] = rank;
    sorted_.push_back(names[order[rank]]);
  }
  ranks_.resize(ids.size());
  for (std::size_t i = 0; i < ids.size(); ++i) ranks_[i] = ids[i] == kNone ? kNone : rankOf[ids[i]];
  seen_.assign(sorted_.size(), 0);
}

SortedNames IdentifierTable::namesIn(TokenSpan span) const {
  ++query_;
  std::vector<std::uint32_t> found;
  for (std::size_t i = span.first; i <= span.last && i < ranks_.size(); ++i) {
    std::uint32_t rank = ranks_[i];
    if (rank == kNone || seen_[rank] == query_) continue;
    seen_[rank] = query_;
    found.push_back(rank);
  }
  std::sort(found.begin(), found.end());
  return namesOfRanks(found, sorted_);
}

SortedNames IdentifierTable::allNames() const {
  return SortedNames::fromSorted(std::vector<std::string>(sorted_.begin(), sorted_.end()));
}

}  // namespace quorbelui::discover
