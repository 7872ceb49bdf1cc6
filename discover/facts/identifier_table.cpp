#include "discover/facts/identifier_table.hpp"

#include <algorithm>
#include <functional>

namespace quorbelui::discover {
namespace {

std::set<std::string> sortedSet(std::vector<std::string_view> names) {
  std::sort(names.begin(), names.end());
  std::set<std::string> set;
  for (std::string_view name : names) set.emplace_hint(set.end(), name);
  return set;
}

}  // namespace

IdentifierTable::IdentifierTable(SwiftSource const& source) {
  auto tokens = source.tokens();
  std::string_view text = source.text();
  ids_.assign(tokens.size(), kNone);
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
    while (slots[slot] != kNone && names_[slots[slot]] != name) slot = (slot + 1) & (capacity - 1);
    if (slots[slot] == kNone) {
      slots[slot] = static_cast<std::uint32_t>(names_.size());
      names_.push_back(name);
    }
    ids_[i] = slots[slot];
  }
  seen_.assign(names_.size(), 0);
}

std::set<std::string> IdentifierTable::namesIn(TokenSpan span) const {
  ++query_;
  std::vector<std::string_view> found;
  for (std::size_t i = span.first; i <= span.last && i < ids_.size(); ++i) {
    std::uint32_t id = ids_[i];
    if (id == kNone || seen_[id] == query_) continue;
    seen_[id] = query_;
    found.push_back(names_[id]);
  }
  return sortedSet(std::move(found));
}

std::set<std::string> IdentifierTable::allNames() const { return sortedSet(names_); }

}  // namespace quorbelui::discover
