#pragma once
// One entry of the dispatcher's method table: the names it answers, what it
// needs of a request (as the refusal text when that is missing), and what it
// does. A family of methods is one unit; the table lists the families in
// routing order.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/daemon/daemon_request.hpp"
#include "cli/daemon/daemon_result.hpp"
#include "cli/engine/quorbel_engine.hpp"

namespace quorbelui::cli {

struct DaemonMethod {
  std::vector<std::string_view> names;
  // The refusal when the request lacks what the method needs; none when it may run.
  std::function<std::optional<std::string>(const DaemonRequest&)> refusal;
  // The answer; a thrown error's text is the failure.
  std::function<DaemonResult(const DaemonRequest&, const QuorbelEngine&)> run;
};

}  // namespace quorbelui::cli
