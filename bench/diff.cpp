// Diffing and replaying generated trees of 10,000 and 100,000 nodes that
// differ in a few hundred places.

#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include "kernel/delta/delta_replay.hpp"
#include "kernel/delta/tree_diff.hpp"

#include "generated_tree.hpp"

namespace {

using quorbelui::SemanticNode;
using quorbelui::bench::generatedTree;

// The tree with `changes` edits spread over it: texts, frames and attributes
// anywhere, and removed, added and swapped children under the parents of leaves.
SemanticNode edited(SemanticNode tree, int changes) {
  std::vector<SemanticNode*> nodes;
  std::vector<SemanticNode*> pending{&tree};
  while (!pending.empty()) {
    SemanticNode* node = pending.back();
    pending.pop_back();
    nodes.push_back(node);
    for (SemanticNode& child : node->children) pending.push_back(&child);
  }
  // Changing the children of these parents moves no node that another pointer names.
  std::vector<SemanticNode*> leafParents;
  for (SemanticNode* node : nodes)
    if (node->children.size() >= 3 && node->children[0].children.empty()) leafParents.push_back(node);
  std::mt19937 random(7);
  for (int i = 0; i < changes; ++i) {
    SemanticNode* node = nodes[random() % nodes.size()];
    SemanticNode* parent = leafParents[random() % leafParents.size()];
    switch (i % 6) {
      case 0: node->text = "edited " + std::to_string(i); break;
      case 1: node->frame.y += 4; break;
      case 2: node->attributes.insert_or_assign("color.background", "#000000"); break;
      case 3: {
        SemanticNode added;
        added.id = "added" + std::to_string(i);
        parent->children.push_back(std::move(added));
        break;
      }
      case 4: parent->children.pop_back(); break;
      case 5: std::swap(parent->children.front(), parent->children.back()); break;
    }
  }
  return tree;
}

void BM_TreeDiffCompute(benchmark::State& state) {
  int count = static_cast<int>(state.range(0));
  SemanticNode before = generatedTree(count);
  SemanticNode after = edited(before, 300);
  for (auto _ : state) benchmark::DoNotOptimize(quorbelui::TreeDiff::compute(before, after));
  state.SetComplexityN(count);
  state.counters["entries"] = static_cast<double>([&] {
    auto delta = quorbelui::TreeDiff::compute(before, after);
    return delta.added.size() + delta.removed.size() + delta.moved.size() + delta.changed.size();
  }());
}
BENCHMARK(BM_TreeDiffCompute)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_TreeDiffApply(benchmark::State& state) {
  int count = static_cast<int>(state.range(0));
  SemanticNode before = generatedTree(count);
  auto delta = quorbelui::TreeDiff::compute(before, edited(before, 300));
  for (auto _ : state) benchmark::DoNotOptimize(quorbelui::TreeDiff::apply(delta, before));
  state.SetComplexityN(count);
}
BENCHMARK(BM_TreeDiffApply)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
