#pragma once
// The one error type of the view toolkit.

#include "platform/foundation/error.hpp"

namespace quorbelui::platform::ui {

class UiError : public quorbelui::Error {
 public:
  using quorbelui::Error::Error;
};

}  // namespace quorbelui::platform::ui
