#pragma once
// The CSS selector step of every element of a document, so that a person can
// find a reported node in the browser's developer tools: "#id" for an element
// with a plain id, else its tag, its plain class names and its place among the
// siblings of its tag ("li.item:nth-of-type(3)").

#include <optional>
#include <string>
#include <vector>

namespace quorbelui::web {

struct DocumentModel;

// One step per node index; none for nodes that are not elements or are pseudo-elements.
std::vector<std::optional<std::string>> cssSelectorSteps(const DocumentModel& model);

}  // namespace quorbelui::web
