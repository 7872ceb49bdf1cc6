#pragma once
// Suggestions in the words of a web page: the kernel rules that judge pages
// suggest layout calls of native toolkits, which a page author cannot use.

#include <vector>

#include "kernel/lint/lint_context.hpp"
#include "kernel/lint/quorbel.hpp"

namespace quorbelui::web::WebLint {

// The findings with the suggestions of the kernel rules that a page shares put in CSS and HTML terms.
std::vector<Finding> withWebSuggestions(std::vector<Finding> findings, const LintContext& context);

}  // namespace quorbelui::web::WebLint
