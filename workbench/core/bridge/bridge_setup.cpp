// The setup from the page: install the programs and agents, then mark the
// setup completed.

#include "workbench/core/bridge/workbench_bridge.hpp"
#include "workbench/core/log/workbench_log.hpp"

namespace quorbelui::workbench {

namespace {

namespace setup_texts {
constexpr std::string_view kSetupFailed =
    "CLI and agent installation could not complete. Check home folder permissions and try again.";
constexpr std::string_view kInstallFailedLog = "setup installation failed: ";
constexpr std::string_view kFlagNotSavedLog = "setup completed but its flag could not be saved: ";
}  // namespace setup_texts
using namespace setup_texts;

void writeSetupError(foundation::JsonWriter& out) {
  out.beginObject();
  out.key("message");
  out.string(kSetupFailed);
  out.key("type");
  out.string("setupError");
  out.endObject();
}

}  // namespace

void WorkbenchBridge::installSetup(const std::optional<std::vector<std::string>>& targets, bool installCLI) {
  std::optional<WorkbenchSetupInstaller::InstallResult> result;
  try {
    result = installer_.install(targets, installCLI, true);
  } catch (const std::exception& error) {
    logLine(std::string(kInstallFailedLog) + error.what());
    return sendWritten(writeSetupError);
  }
  try {
    store_->markSetupCompleted(true);
  } catch (const std::exception& error) {
    logLine(std::string(kFlagNotSavedLog) + error.what());
    return sendWritten(writeSetupError);
  }
  sendEncoded("setupResult", "result", *result);
  pushState();
}

}  // namespace quorbelui::workbench
