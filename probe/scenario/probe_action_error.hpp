#pragma once
// Why a scenario state refused a probe action.

#include <string>

#include "platform/foundation/error.hpp"

namespace quorbelui::probe {

class ProbeActionError : public Error {
 public:
  enum class Case { unknownProbe, typeMismatch };

  // No action of any kind is registered for the id.
  static ProbeActionError unknownProbe(std::string id);
  // The id has an action, but not of the kind needed: "string", "bool" or "double".
  static ProbeActionError typeMismatch(std::string id, std::string expected);

  Case errorCase() const { return case_; }
  const std::string& probeID() const { return probeID_; }
  const std::string& expected() const { return expected_; }
  std::string description() const { return what(); }

  friend bool operator==(const ProbeActionError& a, const ProbeActionError& b) {
    return a.case_ == b.case_ && a.probeID_ == b.probeID_ && a.expected_ == b.expected_;
  }

 private:
  ProbeActionError(Case c, std::string id, std::string expected, const std::string& text)
      : Error(text), case_(c), probeID_(std::move(id)), expected_(std::move(expected)) {}
  Case case_;
  std::string probeID_;
  std::string expected_;
};

}  // namespace quorbelui::probe
