#include "cli/commands/judge_error.hpp"

#include <string_view>

namespace quorbelui::cli {
namespace {

// Judging a running application is not available yet, so a tree is needed.
constexpr std::string_view kMissingTree =
    "judge needs a tree: pass the path of a JSON semantic tree, or - to read it from stdin";

}  // namespace

JudgeError JudgeError::missingTree() { return JudgeError(Case::missingTree, std::string(kMissingTree)); }

}  // namespace quorbelui::cli
