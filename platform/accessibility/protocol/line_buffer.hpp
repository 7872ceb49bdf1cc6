#pragma once
// Bytes read from a connection, cut into lines. A line longer than the limit
// (its line feed excluded) is a breach: the buffer reports it and yields
// nothing more.

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quorbelui::platform::accessibility {

class LineBuffer {
 public:
  explicit LineBuffer(std::size_t lineLimit) : limit_(lineLimit) {}

  void append(std::string_view bytes) { bytes_.append(bytes); }
  // The next whole line without its line feed; none while it is incomplete or after a breach.
  std::optional<std::string> takeLine();
  // As many of the next n bytes as have arrived (the first pixels after a capture header).
  std::string takeAtMost(std::size_t n);
  bool breached() const { return breached_; }
  std::size_t pending() const { return bytes_.size() - start_; }

 private:
  void compact();

  std::size_t limit_;
  std::string bytes_;
  std::size_t start_ = 0;
  // Where the search for the next line feed resumes.
  std::size_t scanned_ = 0;
  bool breached_ = false;
};

}  // namespace quorbelui::platform::accessibility
