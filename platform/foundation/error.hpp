#pragma once
// The root of every error type of the system: its what() is a full sentence
// that names the cause (and, where there is one, the remedy).

#include <stdexcept>
#include <string>

namespace quorbelui {

class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& description) : std::runtime_error(description) {}
};

}  // namespace quorbelui
