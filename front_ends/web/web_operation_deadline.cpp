#include "front_ends/web/web_operation_deadline.hpp"

namespace quorbelui::cli {
namespace {

// Beyond a day a deadline is no deadline a caller waits for.
constexpr double kLongestWaitSeconds = 86'400;

}  // namespace

std::optional<double> webOperationWaitSeconds(std::string_view method, const WebRequest& request) {
  std::optional<double> deadline;
  if (method == "web_download") deadline = request.timeout.value_or(kWebDownloadSeconds);
  if (method == "web_handoff") deadline = request.timeout.value_or(kWebHandoffSeconds);
  if (!deadline || !(*deadline > 0) || !(*deadline < kLongestWaitSeconds)) return std::nullopt;
  return *deadline + kWebReplyAllowanceSeconds;
}

}  // namespace quorbelui::cli
