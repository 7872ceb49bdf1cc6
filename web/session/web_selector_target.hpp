#pragma once
// The node a caller's selector names in a freshly captured tree: by node id,
// by structural path, by "#" and the element's own id, by its test id, or by
// its tag name, the forms the live recorder writes. Shared by the pixel
// capture, script evaluation, file upload and flow replay.

#include <string_view>

#include "kernel/tree/semantic_node.hpp"

namespace quorbelui::web {

// The first node in pre-order, never the root, whose id or structural path
// equals the selector or whose "web.id" equals it without one leading "#"
// (as written or with its CSS escapes resolved); `[data-testid="…"]` names
// the node whose "web.testID" is the unescaped value; when nothing else
// matches, a bare name names the first node with that "web.tag".
// A hidden node fails when `requireVisible`, a disabled one always; each
// failure is an invalidWebOperation with its own text.
SemanticNode resolveSelectorTarget(std::string_view selector, const SemanticNode& tree, bool requireVisible);

}  // namespace quorbelui::web
