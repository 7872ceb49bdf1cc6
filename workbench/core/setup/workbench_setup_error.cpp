#include "workbench/core/setup/workbench_setup_error.hpp"

namespace quorbelui::workbench {

namespace {
constexpr const char* kPluginInstallFailed = "Could not configure coding agents. Verify permissions in your home folder.";
constexpr const char* kRenameHead = "rename to ";
constexpr const char* kRenameMiddle = " failed (errno ";
constexpr const char* kRenameTail = ")";
constexpr const char* kLedgerNotStaged = "could not stage verified-builds ledger";
constexpr const char* kMissingBundledCLI = "The bundled quorbelui program is missing or not executable.";
}  // namespace

WorkbenchSetupError::WorkbenchSetupError(Case errorCase, const std::string& text) : Error(text), case_(errorCase) {}

WorkbenchSetupError WorkbenchSetupError::pluginInstallFailed() {
  return {Case::pluginInstallFailed, kPluginInstallFailed};
}
WorkbenchSetupError WorkbenchSetupError::renameFailed(const std::string& name, int errorNumber) {
  return {Case::fileOperationFailed,
          std::string(kRenameHead) + name + kRenameMiddle + std::to_string(errorNumber) + kRenameTail};
}
WorkbenchSetupError WorkbenchSetupError::ledgerNotStaged() { return {Case::fileOperationFailed, kLedgerNotStaged}; }
WorkbenchSetupError WorkbenchSetupError::missingBundledCLI() { return {Case::missingBundledCLI, kMissingBundledCLI}; }

}  // namespace quorbelui::workbench
