#pragma once
// Judges an observed DOM tree that arrives as JSON from outside a browser
// session: its size and shape are bounded, the measured DOM metadata that the
// web rules rely on is insisted upon, and only then is it judged by the web lint.

#include <cstddef>
#include <string>
#include <string_view>

#include "kernel/lint/quorbel.hpp"
#include "kernel/tree/semantic_node.hpp"

namespace quorbelui::web::WebTreeJudge {

inline constexpr std::size_t maximumBytes = 8'388'608;

// Throws WebBrowserError at the first failed check, and the JSON reader's error
// for text that is not JSON or not a semantic node.
Quorbel judge(std::string_view data, const std::string& scenario);
Quorbel judge(SemanticNode tree, const std::string& scenario);

}  // namespace quorbelui::web::WebTreeJudge
