#pragma once
// The error of a browser launch whose caller gave up waiting.

#include "platform/foundation/error.hpp"

namespace quorbelui::web {

class LaunchCancelled : public Error {
 public:
  enum class Case { cancelled };

  static LaunchCancelled cancelled() { return LaunchCancelled(); }
  Case errorCase() const { return Case::cancelled; }

 private:
  LaunchCancelled() : Error("the browser launch was cancelled.") {}
};

}  // namespace quorbelui::web
