#pragma once
// The text form of an emission summary, for people.

#include <string>

#include "discover/emission/emission_records.hpp"

namespace quorbelui::discover::TypedSubjectEmitter {

// The counts on one line, the added imports when there are any, then one line per unavailable view.
std::string summaryText(Summary const& summary);

}  // namespace quorbelui::discover::TypedSubjectEmitter
