// QuorbelUIWorkbench: the desktop workbench, one window on the packaged page.

#include <string>
#include <vector>

#include <syslog.h>

#include "workbench/gtk/shell/workbench_application.hpp"

int main(int argc, char** argv) {
  openlog(std::string(quorbelui::workbench::shell_texts::applicationId).c_str(), LOG_PID, LOG_USER);
  quorbelui::workbench::WorkbenchApplication application(std::vector<std::string>(argv, argv + argc));
  const int status = application.run();
  closelog();
  return status;
}
