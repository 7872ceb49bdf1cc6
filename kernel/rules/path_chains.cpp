#include "kernel/rules/path_chains.hpp"

#include <algorithm>
#include <functional>
#include <string>
#include <unordered_map>

namespace quorbelui {
namespace {

std::size_t entryHash(std::size_t parentChain, NodeView node) {
  std::size_t h = std::hash<std::string>{}(node.identity());
  h ^= std::hash<std::string_view>{}(node.structuralPath) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  h ^= parentChain + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}

}  // namespace

bool PathChains::sameEntry(NodeView a, NodeView b) {
  // Views of one node point at the same characters.
  bool same = a.id.data() == b.id.data() && a.structuralPath.data() == b.structuralPath.data() &&
              a.id.size() == b.id.size() && a.structuralPath.size() == b.structuralPath.size();
  return same || (a.structuralPath == b.structuralPath && a.identity() == b.identity());
}

PathChains::PathChains(const FlatTree& tree) : chainOf_(tree.size()) {
  // Each chain is found by its parent chain and last entry; `first` holds the
  // first node that made it, to compare entries against.
  std::vector<FlatTree::Index> first;
  std::unordered_multimap<std::size_t, std::uint32_t> byEntry;
  for (FlatTree::Index i = 0; i < tree.size(); ++i) {
    NodeView node = tree.node(i);
    std::size_t parentChain = tree.parent(i) == FlatTree::none ? noParent : chainOf_[tree.parent(i)];
    std::size_t hash = entryHash(parentChain, node);
    auto [begin, end] = byEntry.equal_range(hash);
    auto found = std::find_if(begin, end, [&](const auto& entry) {
      std::uint32_t c = entry.second;
      std::size_t otherParent = chains_[c].parent == c ? noParent : chains_[c].parent;
      return otherParent == parentChain && sameEntry(tree.node(first[c]), node);
    });
    if (found != end) {
      chainOf_[i] = found->second;
      continue;
    }
    auto chain = static_cast<std::uint32_t>(chains_.size());
    chains_.push_back({parentChain == noParent ? chain : static_cast<std::uint32_t>(parentChain), 0, 0});
    first.push_back(i);
    byEntry.emplace(hash, chain);
    chainOf_[i] = chain;
  }

  // Entry and exit times of a walk over the chains, without recursion; each
  // chain's children are listed in one array, after one another.
  std::vector<std::uint32_t> childStart(chains_.size() + 1, 0);
  for (std::uint32_t c = 0; c < chains_.size(); ++c)
    if (chains_[c].parent != c) ++childStart[chains_[c].parent + 1];
  for (std::size_t c = 0; c < chains_.size(); ++c) childStart[c + 1] += childStart[c];
  std::vector<std::uint32_t> children(childStart.back());
  std::vector<std::uint32_t> filled(childStart.begin(), childStart.end() - 1);
  for (std::uint32_t c = 0; c < chains_.size(); ++c)
    if (chains_[c].parent != c) children[filled[chains_[c].parent]++] = c;
  std::uint32_t time = 0;
  std::vector<std::pair<std::uint32_t, bool>> pending;
  for (std::uint32_t c = static_cast<std::uint32_t>(chains_.size()); c-- > 0;)
    if (chains_[c].parent == c) pending.emplace_back(c, false);
  while (!pending.empty()) {
    auto [chain, done] = pending.back();
    pending.pop_back();
    if (done) {
      chains_[chain].spanEnd = time - 1;
      continue;
    }
    chains_[chain].spanBegin = time++;
    pending.emplace_back(chain, true);
    for (std::uint32_t k = childStart[chain + 1]; k-- > childStart[chain];) pending.emplace_back(children[k], false);
  }
}

}  // namespace quorbelui
