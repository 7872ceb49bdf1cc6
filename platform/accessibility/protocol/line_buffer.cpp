#include "platform/accessibility/protocol/line_buffer.hpp"

namespace quorbelui::platform::accessibility {

std::optional<std::string> LineBuffer::takeLine() {
  if (breached_) return std::nullopt;
  std::size_t feed = bytes_.find('\n', std::max(start_, scanned_));
  if (feed == std::string::npos) {
    scanned_ = bytes_.size();
    if (pending() > limit_) breached_ = true;
    return std::nullopt;
  }
  if (feed - start_ > limit_) {
    breached_ = true;
    return std::nullopt;
  }
  std::string line = bytes_.substr(start_, feed - start_);
  start_ = feed + 1;
  scanned_ = start_;
  compact();
  return line;
}

std::string LineBuffer::takeAtMost(std::size_t n) {
  if (breached_) return {};
  std::string out = bytes_.substr(start_, std::min(n, pending()));
  start_ += out.size();
  scanned_ = start_;
  compact();
  return out;
}

void LineBuffer::compact() {
  // Drops what was taken once it outweighs what is left, so appends stay amortised.
  if (start_ > 0 && start_ >= bytes_.size() - start_) {
    bytes_.erase(0, start_);
    scanned_ -= start_;
    start_ = 0;
  }
}

}  // namespace quorbelui::platform::accessibility
