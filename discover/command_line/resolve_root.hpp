#pragma once
// The project folder named on the command line, as an absolute path.

#include <string>
#include <string_view>

namespace quorbelui::discover {

// The path made absolute against the working directory, with "." and ".."
// removed lexically and no trailing "/"; links are not resolved. A path that
// is lexically standardized this way is also what a missing file to write names.
std::string standardizedPath(std::string_view path);

// The standardized path of an existing folder (links followed to test it).
// Fails with a DirectoryError naming the standardized path.
std::string resolveRoot(std::string_view path);

}  // namespace quorbelui::discover
