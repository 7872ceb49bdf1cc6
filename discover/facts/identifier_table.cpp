#include "discover/facts/identifier_table.hpp"

#include <algorithm>
#include <unordered_map>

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
  std::unordered_map<std::string_view, std::uint32_t> interned;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::identifier) continue;
    auto [at, added] = interned.try_emplace(tokens[i].textIn(text), static_cast<std::uint32_t>(names_.size()));
    if (added) names_.push_back(at->first);
    ids_[i] = at->second;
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
