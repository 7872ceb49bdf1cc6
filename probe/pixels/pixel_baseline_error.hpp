#pragma once
// The error with which a caller refuses a pixel baseline for a scenario
// whose renders differ; its text is the evidence's advice.

#include "platform/foundation/error.hpp"
#include "probe/pixels/nondeterminism_evidence.hpp"

namespace quorbelui::probe {

class PixelBaselineError : public Error {
 public:
  enum class Case { refused };

  static PixelBaselineError refused(NondeterminismEvidence evidence) { return PixelBaselineError(std::move(evidence)); }

  Case errorCase() const { return Case::refused; }
  const NondeterminismEvidence& evidence() const { return evidence_; }
  std::string description() const { return what(); }

  friend bool operator==(const PixelBaselineError& a, const PixelBaselineError& b) {
    return a.evidence_ == b.evidence_;
  }

 private:
  explicit PixelBaselineError(NondeterminismEvidence evidence)
      : Error(evidence.advice()), evidence_(std::move(evidence)) {}
  NondeterminismEvidence evidence_;
};

}  // namespace quorbelui::probe
