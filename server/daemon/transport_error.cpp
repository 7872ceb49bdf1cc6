#include "server/daemon/transport_error.hpp"

#include <cstring>

namespace quorbelui::cli {

TransportError TransportError::pathTooLong(const std::string& path, std::size_t limit) {
  return {Case::pathTooLong, "socket path is " + std::to_string(path.size()) + " bytes, over the " +
                                 std::to_string(limit) + "-byte sun_path limit: " + path};
}

TransportError TransportError::addressInUse(const std::string& path) {
  return {Case::addressInUse, "another daemon is already listening on " + path +
                                  " \u2014 stop it first, or delete the socket if no process owns it"};
}

TransportError TransportError::notASocket(const std::string& path) {
  return {Case::notASocket, path + " exists and is not a socket; refusing to remove it"};
}

TransportError TransportError::systemCall(const std::string& name, int errorNumber) {
  return {Case::systemCall,
          name + " failed (errno " + std::to_string(errorNumber) + "): " + std::strerror(errorNumber)};
}

}  // namespace quorbelui::cli
