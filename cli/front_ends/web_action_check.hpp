#pragma once
// The checks of a request's page action: which fields the action kind needs
// and forbids. Throws LiveRuntimeFailure::invalidRequest with the texts
// beside the code.

#include "cli/front_ends/web_request.hpp"

namespace quorbelui::cli {

void checkWebAction(const WebRequest& request);

}  // namespace quorbelui::cli
