#pragma once
// A pause between polls that a stop request ends at once.

#include <chrono>
#include <stop_token>

namespace quorbelui::web {

// Sleeps for the interval; false when a stop was requested before or during it.
bool sleepUnlessStopped(std::chrono::steady_clock::duration interval, const std::stop_token& stop);

}  // namespace quorbelui::web
