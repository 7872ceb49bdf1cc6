#pragma once
// A scaffolding file that could not be written after earlier files of the
// same run were: the run's files are then partly on disk.

#include <string>

#include "platform/foundation/error.hpp"

namespace quorbelui::cli {

class InitWriteError : public Error {
 public:
  enum class Case { partlyWritten };

  // The cause's description when it names the file already (a refusal to
  // overwrite, a write to the file refused); otherwise "could not write
  // <file>: <cause>".
  static InitWriteError partlyWritten(const std::string& relativePath, const std::string& cause);

  Case errorCase() const { return case_; }
  // The file, relative to the project root, that was not written.
  const std::string& relativePath() const { return relativePath_; }

 private:
  InitWriteError(Case c, std::string relativePath, const std::string& description)
      : Error(description), case_(c), relativePath_(std::move(relativePath)) {}
  Case case_;
  std::string relativePath_;
};

}  // namespace quorbelui::cli
