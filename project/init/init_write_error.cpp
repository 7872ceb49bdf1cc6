#include "project/init/init_write_error.hpp"

namespace quorbelui::cli {

InitWriteError InitWriteError::partlyWritten(const std::string& relativePath, const std::string& cause) {
  if (cause.find(relativePath) != std::string::npos) return InitWriteError(Case::partlyWritten, relativePath, cause);
  return InitWriteError(Case::partlyWritten, relativePath, "could not write " + relativePath + ": " + cause);
}

}  // namespace quorbelui::cli
