#pragma once
// The room around a page's small targets. A target is what a pointer can hit:
// a control, a clickable element, a label. A small target has room when a
// circle as wide as the minimum target, centred on its box, meets no other
// target's box and no other small target's circle: a pointer aimed at it hits
// it or nothing. The target's own parts, and a box around it that takes the
// clicks for it alone, are the target itself; a box around it that also holds
// other targets takes the clicks that miss it. A listener on the page's root
// element or body, or on a box as tall as the viewport that holds every target
// of the page, serves the whole page by delegation and is no target.

#include <cstdint>
#include <functional>
#include <vector>

#include "kernel/lint/flat_tree.hpp"

namespace quorbelui::web {

class TargetSpacing {
 public:
  // Whether the target at the index is smaller than the minimum; asked only of targets near a small one.
  using IsSmall = std::function<bool(FlatTree::Index at)>;

  // The tree must outlive the spacing.
  TargetSpacing(const FlatTree& tree, Size minimum, IsSmall isSmall);

  // The small target at the index has room around it.
  bool hasRoom(FlatTree::Index at) const;

 private:
  struct Target {
    FlatTree::Index at;
    Rect reach;  // its box and the circle it would have when small
  };

  bool meets(FlatTree::Index at, const Target& other) const;
  bool isOtherTarget(FlatTree::Index at, FlatTree::Index other) const;
  bool servesWholePage(FlatTree::Index box) const;

  const FlatTree& tree_;
  IsSmall isSmall_;
  double radius_;
  std::vector<Target> short_;          // reaches no taller than a few lines, by their tops
  std::vector<Target> tall_;           // the others, few on a page: wrappers, columns
  std::vector<std::uint32_t> before_;  // how many targets come before each index, and before the end
};

}  // namespace quorbelui::web
