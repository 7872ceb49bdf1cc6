#pragma once
// The setup installer's own error. Failures of the file system reach the
// caller as their own errors.

#include <string>

#include "platform/foundation/error.hpp"

namespace quorbelui::workbench {

class WorkbenchSetupError : public Error {
 public:
  enum class Case { pluginInstallFailed, fileOperationFailed, missingBundledCLI };

  // "Could not configure coding agents. Verify permissions in your home folder."
  static WorkbenchSetupError pluginInstallFailed();
  // "rename to <name> failed (errno <n>)"
  static WorkbenchSetupError renameFailed(const std::string& name, int errorNumber);
  // "could not stage verified-builds ledger"
  static WorkbenchSetupError ledgerNotStaged();
  static WorkbenchSetupError missingBundledCLI();

  Case errorCase() const { return case_; }

 private:
  WorkbenchSetupError(Case errorCase, const std::string& text);
  Case case_;
};

}  // namespace quorbelui::workbench
