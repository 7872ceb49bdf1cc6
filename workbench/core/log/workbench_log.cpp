#include "workbench/core/log/workbench_log.hpp"

#include <cstdio>
#include <string>

#include <syslog.h>

namespace quorbelui::workbench {

void logLine(std::string_view line) {
  std::string text = "quorbelui-workbench: " + std::string(line) + "\n";
  std::fwrite(text.data(), 1, text.size(), stderr);
  const std::string entry(line);
  syslog(LOG_NOTICE, "%s", entry.c_str());
}

}  // namespace quorbelui::workbench
