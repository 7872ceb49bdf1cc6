#pragma once
// How long a web request may take: download and hand-off run as long as
// their own deadline (30 and 120 seconds unless the request gives one), so
// whoever waits for their answer waits that long plus an allowance.

#include <optional>
#include <string_view>

#include "front_ends/web/web_request.hpp"

namespace quorbelui::cli {

inline constexpr double kWebDownloadSeconds = 30;
inline constexpr double kWebHandoffSeconds = 120;
inline constexpr double kWebReplyAllowanceSeconds = 10;

// The operation's deadline plus the allowance, for "web_download" and
// "web_handoff" with a usable deadline; none for every other method.
std::optional<double> webOperationWaitSeconds(std::string_view method, const WebRequest& request);

}  // namespace quorbelui::cli
