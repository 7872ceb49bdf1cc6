#pragma once
// What the layout of a probed view is asked and answers: the proposal, the
// anchor of a placement, one sizing question with its answers, one placement.

#include <optional>
#include <string>

#include "kernel/tree/geometry.hpp"

namespace quorbelui::probe {

// The size a parent offers; an absent dimension is unspecified.
struct ProbeProposal {
  std::optional<double> width;
  std::optional<double> height;

  static ProbeProposal unspecified() { return {}; }
  bool isUnspecified() const { return !width && !height; }
  friend bool operator==(const ProbeProposal&, const ProbeProposal&) = default;
};

// A point in the unit square of the placed view.
struct ProbeAnchor {
  double x = 0;
  double y = 0;

  static ProbeAnchor topLeading() { return {0, 0}; }
  friend bool operator==(const ProbeAnchor&, const ProbeAnchor&) = default;
};

struct ProbeMeasurement {
  std::string probeID;
  ProbeProposal proposal;
  Size returnedSize;
  // The answer for the unspecified proposal.
  Size intrinsicSize;
  // The answer for the proposed width and no height; `intrinsicSize` when no width was proposed.
  Size idealSizeAtProposedWidth;
  friend bool operator==(const ProbeMeasurement&, const ProbeMeasurement&) = default;
};

struct ProbePlacement {
  std::string probeID;
  ProbeProposal proposal;
  // The rectangle the parent granted.
  Rect bounds;
  ProbeAnchor anchor = ProbeAnchor::topLeading();
  // The origin of `bounds` with the size the view answers for `proposal`.
  Rect frame;
  friend bool operator==(const ProbePlacement&, const ProbePlacement&) = default;
};

}  // namespace quorbelui::probe
