#pragma once
// Walks that rebuild a tree with explicit stacks, so that no depth of input
// reaches the call stack.

#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "kernel/tree/semantic_node.hpp"

namespace quorbelui::web {

// The node's fields without its children.
SemanticNode shellOf(const SemanticNode& node);

// A node on its way through foldTree: the node with its children moved out into
// `pending`, the state it was opened with, and what its children gave so far.
template <typename State, typename Result>
struct FoldFrame {
  SemanticNode node;
  std::vector<SemanticNode> pending;
  std::size_t next = 0;
  State state;
  std::vector<Result> results;
};

// Consumes the tree bottom-up. For each node in pre-order,
// open(SemanticNode& node, FoldFrame* parent) gives either the State with which
// its children are visited or at once its Result (its children are then not
// visited). After the last child, close(FoldFrame&) gives the node's Result, and
// deliver(FoldFrame& parent, Result&&) hands it to the parent straight away.
template <typename State, typename Result, typename Open, typename Close, typename Deliver>
Result foldTree(SemanticNode root, Open&& open, Close&& close, Deliver&& deliver) {
  using Frame = FoldFrame<State, Result>;
  std::vector<Frame> stack;
  auto start = [&](SemanticNode node, Frame* parent) -> std::optional<Result> {
    std::variant<State, Result> opened = open(node, parent);
    if (auto* result = std::get_if<Result>(&opened)) return std::move(*result);
    Frame frame;
    frame.pending = std::move(node.children);
    node.children.clear();
    frame.node = std::move(node);
    frame.state = std::move(std::get<State>(opened));
    stack.push_back(std::move(frame));
    return std::nullopt;
  };
  if (std::optional<Result> done = start(std::move(root), nullptr)) return std::move(*done);
  for (;;) {
    std::size_t top = stack.size() - 1;
    if (stack[top].next < stack[top].pending.size()) {
      SemanticNode child = std::move(stack[top].pending[stack[top].next++]);
      if (std::optional<Result> done = start(std::move(child), &stack[top])) deliver(stack[top], std::move(*done));
      continue;
    }
    Frame frame = std::move(stack.back());
    stack.pop_back();
    Result result = close(frame);
    if (stack.empty()) return result;
    deliver(stack.back(), std::move(result));
  }
}

// Copies the tree top-down. shape(const SemanticNode& source, SemanticNode& copy,
// const State& state) adjusts the copy of each node (its children not yet in
// place) and returns the state its children start from;
// childState(const SemanticNode& source, const SemanticNode& child, const State&)
// gives each child's state, or nothing to leave that child out.
template <typename State, typename Shape, typename ChildState>
SemanticNode copyTree(const SemanticNode& root, State rootState, Shape&& shape, ChildState&& childState) {
  struct Entry {
    const SemanticNode* source;
    SemanticNode* copy;
    State state;
  };
  SemanticNode out = shellOf(root);
  std::vector<Entry> stack;
  stack.push_back({&root, &out, std::move(rootState)});
  while (!stack.empty()) {
    Entry entry = std::move(stack.back());
    stack.pop_back();
    State forChildren = shape(*entry.source, *entry.copy, entry.state);
    std::vector<std::pair<const SemanticNode*, State>> admitted;
    for (const SemanticNode& child : entry.source->children)
      if (std::optional<State> state = childState(*entry.source, child, forChildren))
        admitted.emplace_back(&child, std::move(*state));
    entry.copy->children.reserve(admitted.size());
    for (auto& [child, state] : admitted) entry.copy->children.push_back(shellOf(*child));
    for (std::size_t i = admitted.size(); i-- > 0;)
      stack.push_back({admitted[i].first, &entry.copy->children[i], std::move(admitted[i].second)});
  }
  return out;
}

}  // namespace quorbelui::web
