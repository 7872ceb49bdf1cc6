#pragma once
// The error of opening and serving the daemon socket.

#include <string>

#include "platform/foundation/error.hpp"

namespace quorbelui::cli {

class TransportError : public Error {
 public:
  enum class Case { pathTooLong, addressInUse, notASocket, systemCall };

  static TransportError pathTooLong(const std::string& path, std::size_t limit);
  static TransportError addressInUse(const std::string& path);
  static TransportError notASocket(const std::string& path);
  // "<name> failed (errno <n>): <strerror>"
  static TransportError systemCall(const std::string& name, int errorNumber);

  Case errorCase() const { return case_; }

 private:
  TransportError(Case c, const std::string& text) : Error(text), case_(c) {}
  Case case_;
};

}  // namespace quorbelui::cli
