#pragma once
// The error of the judge command.

#include <string>

#include "platform/foundation/error.hpp"

namespace quorbelui::cli {

class JudgeError : public Error {
 public:
  enum class Case { missingTree };

  // Neither a tree nor a running application to judge was named.
  static JudgeError missingTree();

  Case errorCase() const { return case_; }

 private:
  JudgeError(Case c, const std::string& text) : Error(text), case_(c) {}
  Case case_;
};

}  // namespace quorbelui::cli
