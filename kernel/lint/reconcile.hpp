#pragma once
// Cross-validation of the probe tree of a window against its accessibility tree.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/lint/quorbel.hpp"
#include "kernel/tree/geometry.hpp"
#include "kernel/tree/semantic_node.hpp"

namespace quorbelui {

struct Reconcile {
  static constexpr std::string_view visibilityGapRule = "ax-visibility-gap";
  static constexpr std::string_view disagreementRule = "ax-disagreement";
  static constexpr std::string_view unavailableRule = "cross-validation-skipped";
  static constexpr std::string_view vacuousRule = "cross-validation-vacuous";

  struct Tolerance {
    // The largest frame-component difference, in points, that is not reported.
    double frameEpsilon = 1.0;
    static const Tolerance standard;
    friend bool operator==(const Tolerance&, const Tolerance&) = default;
  };

  // Findings in probe pre-order: gaps and disagreements, then the vacuous finding.
  // A probe pairs with the external node that carries its id as identifier,
  // else with the node at its structural path, else with the one node left at
  // its position, or of its role, whose frame corresponds. A probe on a layout
  // container (role container or custom) without partner is not absent.
  static std::vector<Finding> compare(const SemanticNode& internalTree, const SemanticNode& externalTree,
                                      const Tolerance& tolerance);
  // The one finding that records that cross-validation did not take place.
  static Finding unavailable(std::string_view reason);

  // "<x>,<y> <width>x<height>"
  static std::string compactRectDescription(const Rect& frame);
  // The structural path with role identifiers removed: "root/list[0]/listRow[2]" -> "root/[0]/[2]".
  static std::string positionalKey(std::string_view structuralPath);
  // Overlap with positive extent and one centre inside the other frame.
  static bool framesCorrespond(const Rect& probe, const Rect& candidate);
  // The first component that differs by more than the epsilon, as message text.
  static std::optional<std::string> frameDifference(const Rect& probe, const Rect& partner, double epsilon);
  // Role, frame and text disagreements of a pair, in that order.
  static std::vector<Finding> disagreements(const SemanticNode& probe, const SemanticNode& partner,
                                            const Tolerance& tolerance);
};

inline constexpr Reconcile::Tolerance Reconcile::Tolerance::standard{1.0};

}  // namespace quorbelui
