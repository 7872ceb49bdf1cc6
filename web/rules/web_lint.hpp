#pragma once
// Judges the semantic tree of a web page: the kernel rules that hold for pages,
// web forms of clipping and wrapping, overlap measured on painted fragments
// under a work budget, and "offscreen" per document, scroll and fixed scope.

#include <cstdint>
#include <set>
#include <string>

#include "kernel/lint/lint_rule.hpp"
#include "kernel/lint/quorbel.hpp"
#include "kernel/tree/semantic_node.hpp"
#include "web/rules/cover_confirmation.hpp"
#include "web/rules/work_budget.hpp"

namespace quorbelui::web::WebLint {

// The quorbel of the page tree (whose root's children are the top-level
// documents), carrying that tree. Throws WebBrowserError when the overlap
// inspection exceeds the budget or misses measured fragment geometry.
Quorbel run(SemanticNode tree, std::string scenario, Rect viewport, std::int64_t workBudget);

// A run with the browser's answers on overlapping pairs, the hit tests that would settle the overlaps it could
// only report as geometry, and the texts whose measured glyphs and the canvases whose painted pixels would settle
// them.
struct Judgement {
  Quorbel quorbel;
  std::vector<CoverProbe> probes;
  std::set<std::string> glyphTexts;
  std::set<std::string> canvases;
};
Judgement judge(SemanticNode tree, std::string scenario, Rect viewport, std::int64_t workBudget,
                CoverEvidence evidence);

// False for the kernel rules that the web judges in its own way.
bool isKeptStandardRule(const LintRule& rule);

// A copy without invisible subtrees, in which spacers carry no id; a transparent control that takes focus stays.
// The page is judged vacuous when no node of it holds an id.
SemanticNode kernelPassTree(const SemanticNode& tree);

}  // namespace quorbelui::web::WebLint
