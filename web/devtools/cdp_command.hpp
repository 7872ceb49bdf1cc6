#pragma once
// One DevTools command as a value: its method and parameters.

#include <string>

#include "web/devtools/cdp_value.hpp"

namespace quorbelui::web {

struct CDPCommand {
  std::string method;
  CDPValue::Object params;
};

}  // namespace quorbelui::web
