#pragma once
// The places a document marks for links to lead to (an element's id, an
// anchor's name), and whether a link leads to one of them.

#include <string>
#include <unordered_set>

#include "web/snapshot/document_model.hpp"

namespace quorbelui::web {

// The ids of the document's elements and the names of its anchors (<a name="skip-navbar">).
std::unordered_set<std::string> markedPlaces(const DocumentModel& model);

// A link (an a or area element) whose href is a fragment alone ("#skip-navbar") naming one of the places: following
// it moves within the page. A bare "#" names no place.
bool leadsToMarkedPlace(const std::string& tag, const ElementAttributes& attributes,
                        const std::unordered_set<std::string>& places);

}  // namespace quorbelui::web
