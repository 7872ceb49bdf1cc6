#pragma once
// The engine's one error: an unknown scenario, a scenario that could not be
// rendered, or a baseline store failure.

#include <string>
#include <vector>

#include "platform/foundation/error.hpp"

namespace quorbelui::cli {

class EngineError : public Error {
 public:
  enum class Case { unknownScenario, renderFailed, store };

  // `available` in registry order; the text lists them sorted.
  static EngineError unknownScenario(std::string name, std::vector<std::string> available);
  static EngineError renderFailed(std::string scenario, std::string reason);
  // The store's own description, unchanged.
  static EngineError store(std::string description);

  Case errorCase() const { return case_; }
  const std::string& name() const { return name_; }
  const std::vector<std::string>& available() const { return available_; }
  const std::string& reason() const { return reason_; }
  std::string description() const { return what(); }

  friend bool operator==(const EngineError& a, const EngineError& b) {
    return a.case_ == b.case_ && a.name_ == b.name_ && a.available_ == b.available_ && a.reason_ == b.reason_;
  }

 private:
  EngineError(Case c, std::string name, std::vector<std::string> available, std::string reason, const std::string& text)
      : Error(text), case_(c), name_(std::move(name)), available_(std::move(available)), reason_(std::move(reason)) {}

  Case case_;
  std::string name_;
  std::vector<std::string> available_;
  std::string reason_;
};

}  // namespace quorbelui::cli
