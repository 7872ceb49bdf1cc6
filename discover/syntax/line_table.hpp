#pragma once
// The start offsets of a text's lines, found once; LF, CR and CRLF each end a line.

#include <cstddef>
#include <string_view>
#include <vector>

namespace quorbelui::discover {

class LineTable {
 public:
  explicit LineTable(std::string_view text);

  // The 1-based line holding the byte at `offset` (offsets past the end lie on the last line).
  std::size_t lineOf(std::size_t offset) const;

 private:
  std::vector<std::size_t> lineStarts_;
};

}  // namespace quorbelui::discover
