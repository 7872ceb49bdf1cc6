#pragma once
// Files of the source tree named by their repository-relative path, and byte
// comparison with golden files. A mismatch leaves the actual text under
// <build>/golden-actual/ for review; QUORBELUI_UPDATE_GOLDEN=1 rewrites the
// golden files instead of comparing.

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "testing/build_paths.hpp"
#include "platform/foundation/file_io.hpp"

namespace quorbelui::testing {

inline std::filesystem::path sourcePath(std::string_view relative) {
  return std::filesystem::path(sourceDir()) / relative;
}

inline std::string readSourceFile(std::string_view relative) { return foundation::readFile(sourcePath(relative)); }

inline bool updatingGoldenFiles() {
  const char* flag = std::getenv("QUORBELUI_UPDATE_GOLDEN");
  return flag != nullptr && std::string_view(flag) == "1";
}

// Empty when the text is the golden file's bytes (or has just been recorded as
// them); else where the actual text was left.
inline std::optional<std::filesystem::path> goldenMismatch(std::string_view relative, const std::string& actual) {
  if (updatingGoldenFiles()) {
    foundation::createDirectories(sourcePath(relative).parent_path());
    foundation::writeFileAtomically(sourcePath(relative), actual);
    return std::nullopt;
  }
  if (readSourceFile(relative) == actual) return std::nullopt;
  std::filesystem::path written = std::filesystem::path(binaryDir()) / "golden-actual" / relative;
  foundation::createDirectories(written.parent_path());
  foundation::writeFileAtomically(written, actual);
  return written;
}

inline void expectGolden(std::string_view relative, const std::string& actual) {
  if (std::optional<std::filesystem::path> written = goldenMismatch(relative, actual)) {
    EXPECT_EQ(actual, readSourceFile(relative)) << relative << " differs; the actual text is in " << written->string();
  }
}

// Matches a text that is byte for byte the golden file.
MATCHER_P(MatchesGolden, relative, "is byte for byte " + std::string(relative)) {
  std::optional<std::filesystem::path> written = goldenMismatch(relative, arg);
  if (written) *result_listener << "which differs; the actual text is in " << written->string();
  return !written;
}

}  // namespace quorbelui::testing
