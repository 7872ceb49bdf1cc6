#pragma once
// The layout protocol. A layout sizes itself for a proposal from what its
// subviews answer, then places each subview inside the bounds it was given.
// Proposals go down, sizes come up, placement follows. The engine caches the
// answers per proposal, so a layout must be a pure function of its inputs.
//
// Positions are in the coordinate space of `bounds`. Under a right-to-left
// layout direction the engine mirrors the placements horizontally within the
// bounds, so layouts are written once, in leading-to-trailing terms.

#include <optional>
#include <vector>

#include "platform/ui/geometry.hpp"

namespace quorbelui::platform::ui {

class Element;

// A subview's size for one proposal with its alignment guides.
struct ViewDimensions {
  double width = 0;
  double height = 0;
  std::optional<double> explicitHorizontal[3];
  std::optional<double> explicitVertical[3];

  // The explicit value of a guide, or absent.
  std::optional<double> explicitValue(HorizontalAlignment guide) const;
  std::optional<double> explicitValue(VerticalAlignment guide) const;
  // The explicit value of a guide, else its default (0, half, whole extent).
  double operator[](HorizontalAlignment guide) const;
  double operator[](VerticalAlignment guide) const;
};

struct Placement {
  Point position;
  UnitPoint anchor;
  ProposedSize proposal;
  bool placed = false;
};

// A proxy for one subview, handed to a layout.
class LayoutSubview {
 public:
  LayoutSubview(Element* element, Placement* placement) : element_(element), placement_(placement) {}

  Size sizeThatFits(const ProposedSize& proposal) const;
  ViewDimensions dimensions(const ProposedSize& proposal) const;
  // The explicit value of one guide for a proposal, or absent.
  std::optional<double> explicitValue(HorizontalAlignment guide, const ProposedSize& proposal) const;
  std::optional<double> explicitValue(VerticalAlignment guide, const ProposedSize& proposal) const;
  // The explicit value of one guide, else its default.
  double guideValue(HorizontalAlignment guide, const ProposedSize& proposal) const;
  double guideValue(VerticalAlignment guide, const ProposedSize& proposal) const;
  // Places the subview so that its `anchor` lies at `position`, sized for `proposal`.
  void place(Point position, UnitPoint anchor, const ProposedSize& proposal) const;
  double zIndex() const;

 private:
  Element* element_;
  Placement* placement_;
};

using LayoutSubviews = std::vector<LayoutSubview>;

class Layout {
 public:
  virtual ~Layout() = default;
  virtual Size sizeThatFits(const ProposedSize& proposal, const LayoutSubviews& subviews) const = 0;
  virtual void placeSubviews(const Rect& bounds, const ProposedSize& proposal,
                             const LayoutSubviews& subviews) const = 0;
  // The layout's own value for a guide, or absent for the default.
  virtual std::optional<double> explicitAlignment(HorizontalAlignment guide, const Rect& bounds,
                                                  const ProposedSize& proposal, const LayoutSubviews& subviews) const;
  virtual std::optional<double> explicitAlignment(VerticalAlignment guide, const Rect& bounds,
                                                  const ProposedSize& proposal, const LayoutSubviews& subviews) const;
};

}  // namespace quorbelui::platform::ui
