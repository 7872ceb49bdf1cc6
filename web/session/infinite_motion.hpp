#pragma once
// Motion that never ends: the elements of the page that run CSS or script
// animations with infinitely many iterations (a loading spinner), and a tree
// in which their subtrees are reduced to their identity, so that the settle
// wait compares only what can still come to rest.

#include <cstdint>
#include <set>
#include <stop_token>

#include "kernel/tree/semantic_node.hpp"
#include "web/session/web_session.hpp"

namespace quorbelui::web {

// Which endless animations count: any (each keeps a page from settling), or
// only those that move, resize or hide their element; an animation of colours,
// backgrounds or shadows alone leaves the layout as it is.
enum class EndlessAnimations { any, moving };

// The backend node ids of the main document's elements with a running
// animation of infinite iterations of the kind asked for; empty when the page
// reports none or cannot be asked.
std::set<std::int64_t> infinitelyAnimatedNodes(WebSession& session, std::stop_token stop,
                                               EndlessAnimations which = EndlessAnimations::any);

// The tree with every node whose "web.backendID" is in the set replaced by a
// node that keeps only its id and that attribute, and without the scroll areas
// ("web.scrollBounds", "web.hiddenScrollBounds") of their ancestors, which
// reach as far as the moving content does.
SemanticNode withoutInfiniteMotion(SemanticNode tree, const std::set<std::int64_t>& animated);

// The tree with "web.endlessMotion" true on every node whose "web.backendID" is
// in the set.
SemanticNode withEndlessMotion(SemanticNode tree, const std::set<std::int64_t>& moving);

}  // namespace quorbelui::web
