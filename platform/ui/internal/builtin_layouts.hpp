#pragma once
// The layouts behind stacks, frames, padding, backgrounds and overlays, and
// the pass-through layout of modifiers that do not change layout.

#include "platform/ui/layout.hpp"
#include "platform/ui/view.hpp"

namespace quorbelui::platform::ui {

inline constexpr double defaultStackSpacing = 8;

enum class Axis { horizontal, vertical };

// Children side by side along an axis: the proposal's length, less spacing,
// is shared out from the least to the most flexible child.
class StackLayout : public Layout {
 public:
  StackLayout(Axis axis, HorizontalAlignment horizontal, VerticalAlignment vertical, double spacing)
      : axis_(axis), horizontal_(horizontal), vertical_(vertical), spacing_(spacing) {}
  Size sizeThatFits(const ProposedSize& proposal, const LayoutSubviews& subviews) const override;
  void placeSubviews(const Rect& bounds, const ProposedSize& proposal, const LayoutSubviews& subviews) const override;

 private:
  double crossGuide(const LayoutSubview& subview, const ProposedSize& proposal) const;
  std::vector<std::pair<ProposedSize, Size>> distribute(const ProposedSize& proposal,
                                                        const LayoutSubviews& subviews) const;
  Axis axis_;
  HorizontalAlignment horizontal_;
  VerticalAlignment vertical_;
  double spacing_;
};

// Children over each other, aligned by their guides.
class OverlayStackLayout : public Layout {
 public:
  explicit OverlayStackLayout(Alignment alignment) : alignment_(alignment) {}
  Size sizeThatFits(const ProposedSize& proposal, const LayoutSubviews& subviews) const override;
  void placeSubviews(const Rect& bounds, const ProposedSize& proposal, const LayoutSubviews& subviews) const override;

 private:
  Alignment alignment_;
};

// A layout around one principal child (the first): its explicit guides are
// the child's, moved by where the child sits.
class ForwardingLayout : public Layout {
 public:
  std::optional<double> explicitAlignment(HorizontalAlignment guide, const Rect& bounds, const ProposedSize& proposal,
                                          const LayoutSubviews& subviews) const final;
  std::optional<double> explicitAlignment(VerticalAlignment guide, const Rect& bounds, const ProposedSize& proposal,
                                          const LayoutSubviews& subviews) const final;

 protected:
  virtual ProposedSize childProposal(const ProposedSize& proposal) const { return proposal; }
  // Where the principal child's origin lies relative to the bounds' origin.
  virtual Point childOffset(const Rect&, const ProposedSize&, const LayoutSubview&) const { return {0, 0}; }
};

// One child; fixed dimensions replace the proposal and the answer.
class FixedFrameLayout : public ForwardingLayout {
 public:
  FixedFrameLayout(std::optional<double> width, std::optional<double> height, Alignment alignment)
      : width_(width), height_(height), alignment_(alignment) {}
  Size sizeThatFits(const ProposedSize& proposal, const LayoutSubviews& subviews) const override;
  void placeSubviews(const Rect& bounds, const ProposedSize& proposal, const LayoutSubviews& subviews) const override;

 protected:
  ProposedSize childProposal(const ProposedSize& proposal) const override;
  Point childOffset(const Rect& bounds, const ProposedSize& proposal, const LayoutSubview& child) const override;

 private:
  std::optional<double> width_;
  std::optional<double> height_;
  Alignment alignment_;
};

// One child; the proposal and the answer are clamped to the bounds.
class FlexibleFrameLayout : public ForwardingLayout {
 public:
  explicit FlexibleFrameLayout(const FlexibleFrame& bounds) : bounds_(bounds) {}
  Size sizeThatFits(const ProposedSize& proposal, const LayoutSubviews& subviews) const override;
  void placeSubviews(const Rect& bounds, const ProposedSize& proposal, const LayoutSubviews& subviews) const override;

 protected:
  ProposedSize childProposal(const ProposedSize& proposal) const override;
  Point childOffset(const Rect& bounds, const ProposedSize& proposal, const LayoutSubview& child) const override;

 private:
  FlexibleFrame bounds_;
};

class PaddingLayout : public ForwardingLayout {
 public:
  explicit PaddingLayout(const EdgeInsets& insets) : insets_(insets) {}
  Size sizeThatFits(const ProposedSize& proposal, const LayoutSubviews& subviews) const override;
  void placeSubviews(const Rect& bounds, const ProposedSize& proposal, const LayoutSubviews& subviews) const override;

 protected:
  ProposedSize childProposal(const ProposedSize& proposal) const override;
  Point childOffset(const Rect&, const ProposedSize&, const LayoutSubview&) const override {
    return {insets_.leading, insets_.top};
  }

 private:
  EdgeInsets insets_;
};

// Two children: the first sizes the pair; the second is proposed that size and aligned on it.
class SecondaryLayout : public ForwardingLayout {
 public:
  explicit SecondaryLayout(Alignment alignment) : alignment_(alignment) {}
  Size sizeThatFits(const ProposedSize& proposal, const LayoutSubviews& subviews) const override;
  void placeSubviews(const Rect& bounds, const ProposedSize& proposal, const LayoutSubviews& subviews) const override;

 private:
  Alignment alignment_;
};

// The child takes the proposal and the bounds unchanged (modifiers that only decorate).
class PassThroughLayout : public ForwardingLayout {
 public:
  Size sizeThatFits(const ProposedSize& proposal, const LayoutSubviews& subviews) const override;
  void placeSubviews(const Rect& bounds, const ProposedSize& proposal, const LayoutSubviews& subviews) const override;
};

std::shared_ptr<const Layout> passThroughLayout();

}  // namespace quorbelui::platform::ui
