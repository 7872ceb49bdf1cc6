#include "testing/build_paths.hpp"

namespace quorbelui::testing {

const std::string& sourceDir() {
  static const std::string dir = QUORBELUI_SOURCE_DIR;
  return dir;
}

const std::string& binaryDir() {
  static const std::string dir = QUORBELUI_BINARY_DIR;
  return dir;
}

}  // namespace quorbelui::testing
