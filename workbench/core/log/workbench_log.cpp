#include "workbench/core/log/workbench_log.hpp"

#include <cstdio>
#include <string>

namespace quorbelui::workbench {

void logLine(std::string_view line) {
  std::string text = "quorbelui-workbench: " + std::string(line) + "\n";
  std::fwrite(text.data(), 1, text.size(), stderr);
}

}  // namespace quorbelui::workbench
