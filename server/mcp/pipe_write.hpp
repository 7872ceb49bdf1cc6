#pragma once
// Writing all of a text to a descriptor, retrying partial and interrupted
// writes. SIGPIPE is held back on the calling thread and a pending one taken,
// so a reader that has gone away only makes the write fail.

#include <string_view>

namespace quorbelui::cli {

// False when a write failed or wrote nothing.
bool writeAllBytes(int descriptor, std::string_view bytes);

}  // namespace quorbelui::cli
