#pragma once
// The workbench store's and dispatcher's error: a case and no text of its
// own; the bridge turns it into a message for the page.

#include "platform/foundation/error.hpp"

namespace quorbelui::workbench {

class WorkbenchFailure : public Error {
 public:
  enum class Case { invalidProject, invalidMessage, busy };

  static WorkbenchFailure invalidProject();
  static WorkbenchFailure invalidMessage();
  static WorkbenchFailure busy();

  Case errorCase() const { return case_; }

 private:
  WorkbenchFailure(Case errorCase, const char* text);
  Case case_;
};

}  // namespace quorbelui::workbench
