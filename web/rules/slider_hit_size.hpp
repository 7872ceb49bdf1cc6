#pragma once
// The size a person can hit a control by: its painted frame, grown for a
// slider by the thumb it is grabbed by, which may stand taller than a thin
// track (or wider than a turned one).

#include "kernel/lint/flat_tree.hpp"

namespace quorbelui::web {

Size hitSize(const FlatTree& tree, FlatTree::Index at);

}  // namespace quorbelui::web
