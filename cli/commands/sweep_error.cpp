#include "cli/commands/sweep_error.hpp"

#include <string_view>

namespace quorbelui::cli {
namespace {

// Sweeping a running application is not available yet, so a scenario is needed.
constexpr std::string_view kMissingScenario = "sweep needs a scenario name: pass one as printed by `quorbelui list`";

}  // namespace

SweepError SweepError::missingScenario() { return SweepError(Case::missingScenario, std::string(kMissingScenario)); }

}  // namespace quorbelui::cli
