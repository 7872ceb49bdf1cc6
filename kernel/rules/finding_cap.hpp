#pragma once
// Bounds how many findings a pairwise rule lists, since their number can grow
// with the square of the tree: past the cap the rule only counts, and one
// closing finding says how many were left out.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "kernel/lint/lint_context.hpp"
#include "kernel/lint/quorbel.hpp"
#include "kernel/tree/semantic_node.hpp"

namespace quorbelui {

class FindingCap {
 public:
  static constexpr std::size_t limit = 1000;

  // How many more findings may be listed.
  std::size_t room() const { return limit - listed_; }
  // `listed` of `found` findings were listed; the rest are left out.
  void record(std::size_t listed, std::uint64_t found);

  // Appends the closing finding when any were left out. It stands on the root,
  // the one node that holds every finding left out, and carries the rule's
  // severity (with its override) so that it never changes the verdict; it is
  // not subject to suppression, since it speaks for findings on other nodes.
  void close(std::string_view rule, Finding::Severity defaultSeverity, NodeView root, const LintContext& context,
             std::vector<Finding>& findings) const;

 private:
  std::size_t listed_ = 0;
  std::uint64_t omitted_ = 0;
};

}  // namespace quorbelui
