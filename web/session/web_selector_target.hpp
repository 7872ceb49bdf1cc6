#pragma once
// The node a caller's selector names in a freshly captured tree: by node id,
// by structural path, or by "#" and the element's own id. Shared by the pixel
// capture, script evaluation and file upload.

#include <string_view>

#include "kernel/tree/semantic_node.hpp"

namespace quorbelui::web {

// The first node in pre-order, never the root, whose id or structural path
// equals the selector or whose "web.id" equals it without one leading "#".
// A hidden node fails when `requireVisible`, a disabled one always; each
// failure is an invalidWebOperation with its own text.
SemanticNode resolveSelectorTarget(std::string_view selector, const SemanticNode& tree, bool requireVisible);

}  // namespace quorbelui::web
