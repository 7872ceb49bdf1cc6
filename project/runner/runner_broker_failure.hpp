#pragma once
// The error of the runner broker: a lower-case sentence about the consumer
// (the project's runner program), relayed to clients after
// "consumer-unavailable: ".

#include "platform/foundation/error.hpp"

namespace quorbelui::cli {

class RunnerBrokerFailure : public Error {
 public:
  using Error::Error;
};

}  // namespace quorbelui::cli
