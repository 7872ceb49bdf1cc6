#include "kernel/delta/tree_delta.hpp"

namespace quorbelui {

std::string TreeDelta::summary() const {
  return "added " + std::to_string(added.size()) + ", removed " + std::to_string(removed.size()) + ", moved " +
         std::to_string(moved.size()) + ", changed " + std::to_string(changed.size());
}

}  // namespace quorbelui
