#pragma once
// Counts the on-screen windows of a process. Linux has no system-wide window
// list, so the count is unavailable here.

#include <cstdint>

namespace quorbelui::web::WindowAudit {

// Fails with windowAuditUnsupportedPlatform.
int onScreenWindowCount(std::int32_t pid);

}  // namespace quorbelui::web::WindowAudit
