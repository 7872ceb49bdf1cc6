#pragma once
// The error of a session operation whose caller asked it to stop while it
// waited for something other than a DevTools reply.

#include "platform/foundation/error.hpp"

namespace quorbelui::web {

class WebOperationCancelled : public Error {
 public:
  enum class Case { cancelled };
  static WebOperationCancelled cancelled() { return WebOperationCancelled(); }
  Case errorCase() const { return Case::cancelled; }

 private:
  WebOperationCancelled() : Error("the web operation was cancelled.") {}
};

}  // namespace quorbelui::web
