#include "web/rules/work_budget.hpp"

#include <string>

#include "web/devtools/web_browser_error.hpp"

namespace quorbelui::web::WebLint {
namespace {

constexpr std::string_view kExhausted = "web overlap inspection exceeded its bounded work budget";

}  // namespace

void WorkBudget::spend(std::int64_t units) {
  if (remaining < units) throw WebBrowserError::invalidWebOperation(std::string(kExhausted));
  remaining -= units;
  consumed += units;
}

}  // namespace quorbelui::web::WebLint
