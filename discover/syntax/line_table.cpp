#include "discover/syntax/line_table.hpp"

#include <algorithm>

namespace quorbelui::discover {

LineTable::LineTable(std::string_view text) : lineStarts_{0} {
  if (text.find('\r') == std::string_view::npos) {
    // Line feeds only, the common case: jump from one to the next.
    for (std::size_t i = text.find('\n'); i != std::string_view::npos; i = text.find('\n', i + 1))
      lineStarts_.push_back(i + 1);
    return;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    if (text[i] == '\n' || text[i] == '\r') lineStarts_.push_back(i + 1);
  }
}

std::size_t LineTable::lineOf(std::size_t offset) const {
  return static_cast<std::size_t>(std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset) -
                                  lineStarts_.begin());
}

}  // namespace quorbelui::discover
