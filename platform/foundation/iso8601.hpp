#pragma once
// ISO-8601 UTC timestamps as the system writes them: "2023-11-14T22:13:20Z".

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace quorbelui::foundation {

using Timestamp = std::chrono::sys_seconds;

// Floors to the whole second (toward minus infinity).
Timestamp floorToSecond(std::chrono::system_clock::time_point instant);
Timestamp currentTimestamp();

// Four-digit year, no fractional seconds, "Z".
std::string formatIso8601(Timestamp instant);
// As formatIso8601 with three fractional digits: "2023-11-14T22:13:20.250Z".
std::string formatIso8601Milliseconds(std::chrono::sys_time<std::chrono::milliseconds> instant);
// Accepts exactly the written form; gives nothing for anything else.
std::optional<Timestamp> parseIso8601(std::string_view text);

}  // namespace quorbelui::foundation
