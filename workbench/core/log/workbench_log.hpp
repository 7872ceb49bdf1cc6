#pragma once
// The workbench's operational lines: one line each on standard error and in the system log.

#include <string_view>

namespace quorbelui::workbench {

void logLine(std::string_view line);

}  // namespace quorbelui::workbench
