#pragma once
// A line of the bus that breaks its form or its limits.

#include <string>

#include "platform/foundation/error.hpp"

namespace quorbelui::platform::accessibility {

class BusProtocolError : public Error {
 public:
  explicit BusProtocolError(const std::string& description) : Error("accessibility bus: " + description) {}
};

}  // namespace quorbelui::platform::accessibility
