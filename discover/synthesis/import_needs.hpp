#pragma once
// The modules a piece of generated code names: module name to whether it must
// be imported with `@testable` (true) or plainly (false).

#include <map>
#include <string>

namespace quorbelui::discover {

using ImportNeeds = std::map<std::string, bool>;

// Adds `more` into `into`: the union of the keys, `@testable` winning.
void mergeNeeds(ImportNeeds& into, ImportNeeds const& more);

}  // namespace quorbelui::discover
