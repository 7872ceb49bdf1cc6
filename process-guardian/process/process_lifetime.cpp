#include "process-guardian/process/process_lifetime.hpp"

#include <unistd.h>

namespace quorbelui::guardian {

void ProcessLifetime::close() {
  std::lock_guard guard(lock_);
  if (writer_ >= 0) ::close(writer_);
  writer_ = -1;
}

bool ProcessLifetime::isOpen() {
  std::lock_guard guard(lock_);
  return writer_ >= 0;
}

}  // namespace quorbelui::guardian
