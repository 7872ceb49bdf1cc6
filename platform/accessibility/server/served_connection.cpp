#include "platform/accessibility/server/served_connection.hpp"

#include <sys/socket.h>

namespace quorbelui::platform::accessibility {

bool ServedConnection::send(std::string_view bytes) { return send(bytes, {}); }

bool ServedConnection::send(std::string_view line, std::string_view after) {
  std::lock_guard lock(mutex_);
  if (closed_) return false;
  if (sendAll(socket_.fd(), line) && sendAll(socket_.fd(), after)) return true;
  closed_ = true;
  ::shutdown(socket_.fd(), SHUT_RDWR);
  return false;
}

void ServedConnection::close() {
  std::lock_guard lock(mutex_);
  if (closed_) return;
  closed_ = true;
  ::shutdown(socket_.fd(), SHUT_RDWR);
}

bool ServedConnection::closed() const {
  std::lock_guard lock(mutex_);
  return closed_;
}

}  // namespace quorbelui::platform::accessibility
