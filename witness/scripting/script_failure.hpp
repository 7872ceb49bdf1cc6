#pragma once
// Why an OS script was refused or did not complete.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/foundation/error.hpp"

namespace quorbelui::witness {

class ScriptFailure : public Error {
 public:
  enum class Case {
    unsupportedLanguage,
    invalidTimeout,
    activateBlockedByOpenMenu,
    timedOut,
    executionFailed,
    disabledByPolicy,
    emptyOrOversizedScript
  };

  static ScriptFailure unsupportedLanguage(const std::string& language);
  static ScriptFailure invalidTimeout(double timeout);
  static ScriptFailure activateBlockedByOpenMenu(std::int32_t pid);
  static ScriptFailure timedOut(double timeout);
  static ScriptFailure executionFailed(const std::string& text);
  static ScriptFailure disabledByPolicy();
  static ScriptFailure emptyOrOversizedScript();

  Case errorCase() const { return case_; }
  std::string description() const { return what(); }
  friend bool operator==(const ScriptFailure& a, const ScriptFailure& b) {
    return a.case_ == b.case_ && std::string_view(a.what()) == std::string_view(b.what());
  }

 private:
  ScriptFailure(Case c, const std::string& text) : Error(text), case_(c) {}
  Case case_;
};

}  // namespace quorbelui::witness
