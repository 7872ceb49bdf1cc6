#include "discover/synthesis/import_needs.hpp"

namespace quorbelui::discover {

void mergeNeeds(ImportNeeds& into, ImportNeeds const& more) {
  for (auto const& [module, testable] : more) into[module] = into[module] || testable;
}

}  // namespace quorbelui::discover
