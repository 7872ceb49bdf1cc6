#pragma once
// The DOM tree probe: one page script (dom_tree_probe.js, embedded at build
// time) that returns the page's body as a semantic tree in JSON text, with
// "WKWebView DOM" as its observer. It throws "DOM budget exceeded" past
// 10,000 nodes or depth 100, "DOM fragment budget exceeded" past 100,000
// fragment rectangles and "Transformed scroll geometry unavailable" for a
// rotated, skewed or three-dimensional scroll container.

#include <string_view>

namespace quorbelui::workbench {

std::string_view domTreeProbeScript();

}  // namespace quorbelui::workbench
