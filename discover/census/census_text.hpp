#pragma once
// The census as text for people: one line per screen and a summary line.

#include <string>

#include "discover/census/census_report.hpp"

namespace quorbelui::discover::TypedCensus {

// "UNCOVERED swiftui-view  Name  file:line  (needs data)", without a line feed.
std::string censusLine(const Screen& screen);
// Every screen's line, then the "N of M views covered (...)" line; each ends with a line feed.
std::string censusText(const Report& report);

}  // namespace quorbelui::discover::TypedCensus
