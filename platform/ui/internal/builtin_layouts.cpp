#include "platform/ui/internal/builtin_layouts.hpp"

#include <algorithm>
#include <limits>
#include <numeric>

namespace quorbelui::platform::ui {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

double along(Axis axis, const Size& size) { return axis == Axis::horizontal ? size.width : size.height; }
std::optional<double> along(Axis axis, const ProposedSize& proposal) {
  return axis == Axis::horizontal ? proposal.width : proposal.height;
}
std::optional<double> across(Axis axis, const ProposedSize& proposal) {
  return axis == Axis::horizontal ? proposal.height : proposal.width;
}
ProposedSize make(Axis axis, std::optional<double> main, std::optional<double> cross) {
  return axis == Axis::horizontal ? ProposedSize(main, cross) : ProposedSize(cross, main);
}

// Where a child goes so that its guides meet the guides of the bounds.
Point alignedOrigin(const Rect& bounds, const LayoutSubview& child, const ProposedSize& proposal, Alignment alignment) {
  return {
      bounds.x + defaultGuideValue(alignment.horizontal, bounds.width) -
          child.guideValue(alignment.horizontal, proposal),
      bounds.y + defaultGuideValue(alignment.vertical, bounds.height) - child.guideValue(alignment.vertical, proposal)};
}

std::optional<double> shrunk(std::optional<double> length, double by) {
  if (!length) return std::nullopt;
  return std::max(0.0, *length - by);
}

}  // namespace

std::vector<std::pair<ProposedSize, Size>> StackLayout::distribute(const ProposedSize& proposal,
                                                                   const LayoutSubviews& subviews) const {
  const std::size_t count = subviews.size();
  std::vector<std::pair<ProposedSize, Size>> result(count);
  const std::optional<double> cross = across(axis_, proposal);
  const std::optional<double> length = along(axis_, proposal);
  if (!length) {
    for (std::size_t i = 0; i < count; ++i) {
      const ProposedSize childProposal = make(axis_, std::nullopt, cross);
      result[i] = {childProposal, subviews[i].sizeThatFits(childProposal)};
    }
    return result;
  }
  std::vector<double> flexibility(count);
  for (std::size_t i = 0; i < count; ++i) {
    flexibility[i] = along(axis_, subviews[i].sizeThatFits(make(axis_, kInfinity, cross))) -
                     along(axis_, subviews[i].sizeThatFits(make(axis_, 0.0, cross)));
  }
  std::vector<std::size_t> order(count);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return flexibility[a] < flexibility[b]; });
  double remaining = *length - spacing_ * static_cast<double>(count - 1);
  std::size_t left = count;
  for (std::size_t index : order) {
    const double share = std::max(0.0, remaining / static_cast<double>(left));
    const ProposedSize childProposal = make(axis_, share, cross);
    const Size size = subviews[index].sizeThatFits(childProposal);
    result[index] = {childProposal, size};
    remaining -= along(axis_, size);
    --left;
  }
  return result;
}

double StackLayout::crossGuide(const LayoutSubview& subview, const ProposedSize& proposal) const {
  return axis_ == Axis::horizontal ? subview.guideValue(vertical_, proposal)
                                   : subview.guideValue(horizontal_, proposal);
}

Size StackLayout::sizeThatFits(const ProposedSize& proposal, const LayoutSubviews& subviews) const {
  if (subviews.empty()) return {0, 0};
  const auto items = distribute(proposal, subviews);
  double main = spacing_ * static_cast<double>(items.size() - 1);
  double before = 0;
  double after = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    main += along(axis_, items[i].second);
    const double guide = crossGuide(subviews[i], items[i].first);
    const double extent = axis_ == Axis::horizontal ? items[i].second.height : items[i].second.width;
    before = std::max(before, guide);
    after = std::max(after, extent - guide);
  }
  return axis_ == Axis::horizontal ? Size{main, before + after} : Size{before + after, main};
}

void StackLayout::placeSubviews(const Rect& bounds, const ProposedSize& proposal,
                                const LayoutSubviews& subviews) const {
  const auto items = distribute(proposal, subviews);
  std::vector<double> guides(items.size());
  double before = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    guides[i] = crossGuide(subviews[i], items[i].first);
    before = std::max(before, guides[i]);
  }
  double position = axis_ == Axis::horizontal ? bounds.x : bounds.y;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const double crossPosition = (axis_ == Axis::horizontal ? bounds.y : bounds.x) + before - guides[i];
    const Point origin = axis_ == Axis::horizontal ? Point{position, crossPosition} : Point{crossPosition, position};
    subviews[i].place(origin, UnitPoint::topLeading(), items[i].first);
    position += along(axis_, items[i].second) + spacing_;
  }
}

namespace {

struct OverlayExtent {
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  std::vector<Point> guides;
};

OverlayExtent overlayExtent(const ProposedSize& proposal, const LayoutSubviews& subviews, Alignment alignment) {
  OverlayExtent extent;
  bool first = true;
  for (const auto& subview : subviews) {
    const Size size = subview.sizeThatFits(proposal);
    const double x = -subview.guideValue(alignment.horizontal, proposal);
    const double y = -subview.guideValue(alignment.vertical, proposal);
    extent.minX = first ? x : std::min(extent.minX, x);
    extent.maxX = first ? x + size.width : std::max(extent.maxX, x + size.width);
    extent.minY = first ? y : std::min(extent.minY, y);
    extent.maxY = first ? y + size.height : std::max(extent.maxY, y + size.height);
    extent.guides.push_back({-x, -y});
    first = false;
  }
  return extent;
}

}  // namespace

Size OverlayStackLayout::sizeThatFits(const ProposedSize& proposal, const LayoutSubviews& subviews) const {
  const OverlayExtent extent = overlayExtent(proposal, subviews, alignment_);
  return {extent.maxX - extent.minX, extent.maxY - extent.minY};
}

void OverlayStackLayout::placeSubviews(const Rect& bounds, const ProposedSize& proposal,
                                       const LayoutSubviews& subviews) const {
  const OverlayExtent extent = overlayExtent(proposal, subviews, alignment_);
  for (std::size_t i = 0; i < subviews.size(); ++i) {
    const Point guide = extent.guides[i];
    subviews[i].place({bounds.x - guide.x - extent.minX, bounds.y - guide.y - extent.minY}, UnitPoint::topLeading(),
                      proposal);
  }
}

std::optional<double> ForwardingLayout::explicitAlignment(HorizontalAlignment guide, const Rect& bounds,
                                                          const ProposedSize& proposal,
                                                          const LayoutSubviews& subviews) const {
  if (subviews.empty()) return std::nullopt;
  const auto value = subviews.front().explicitValue(guide, childProposal(proposal));
  if (!value) return std::nullopt;
  return *value + childOffset(bounds, proposal, subviews.front()).x;
}

std::optional<double> ForwardingLayout::explicitAlignment(VerticalAlignment guide, const Rect& bounds,
                                                          const ProposedSize& proposal,
                                                          const LayoutSubviews& subviews) const {
  if (subviews.empty()) return std::nullopt;
  const auto value = subviews.front().explicitValue(guide, childProposal(proposal));
  if (!value) return std::nullopt;
  return *value + childOffset(bounds, proposal, subviews.front()).y;
}

ProposedSize FixedFrameLayout::childProposal(const ProposedSize& proposal) const {
  return {width_ ? width_ : proposal.width, height_ ? height_ : proposal.height};
}

Point FixedFrameLayout::childOffset(const Rect& bounds, const ProposedSize& proposal,
                                    const LayoutSubview& child) const {
  const Point origin = alignedOrigin(bounds, child, childProposal(proposal), alignment_);
  return {origin.x - bounds.x, origin.y - bounds.y};
}

Size FixedFrameLayout::sizeThatFits(const ProposedSize& proposal, const LayoutSubviews& subviews) const {
  Size child;
  if (!subviews.empty() && (!width_ || !height_)) child = subviews.front().sizeThatFits(childProposal(proposal));
  return {width_.value_or(child.width), height_.value_or(child.height)};
}

void FixedFrameLayout::placeSubviews(const Rect& bounds, const ProposedSize& proposal,
                                     const LayoutSubviews& subviews) const {
  const ProposedSize inner = childProposal(proposal);
  for (const auto& subview : subviews)
    subview.place(alignedOrigin(bounds, subview, inner, alignment_), UnitPoint::topLeading(), inner);
}

namespace {

std::optional<double> clampedProposal(std::optional<double> proposed, std::optional<double> minimum,
                                      std::optional<double> ideal, std::optional<double> maximum) {
  std::optional<double> length = proposed ? proposed : ideal;
  if (length && minimum && *minimum > *length) length = minimum;
  if (length && maximum && *maximum < *length) length = maximum;
  return length;
}

double clampedAnswer(double answer, std::optional<double> proposed, std::optional<double> minimum,
                     std::optional<double> maximum) {
  const double offered = proposed.value_or(answer);
  if (minimum) answer = std::max(*minimum, std::min(answer, offered));
  if (maximum) answer = std::min(*maximum, std::max(answer, offered));
  return answer;
}

}  // namespace

ProposedSize FlexibleFrameLayout::childProposal(const ProposedSize& proposal) const {
  return {clampedProposal(proposal.width, bounds_.minWidth, bounds_.idealWidth, bounds_.maxWidth),
          clampedProposal(proposal.height, bounds_.minHeight, bounds_.idealHeight, bounds_.maxHeight)};
}

Point FlexibleFrameLayout::childOffset(const Rect& bounds, const ProposedSize& proposal,
                                       const LayoutSubview& child) const {
  const Point origin = alignedOrigin(bounds, child, childProposal(proposal), bounds_.alignment);
  return {origin.x - bounds.x, origin.y - bounds.y};
}

Size FlexibleFrameLayout::sizeThatFits(const ProposedSize& proposal, const LayoutSubviews& subviews) const {
  const ProposedSize inner = childProposal(proposal);
  const Size child = subviews.empty() ? Size{} : subviews.front().sizeThatFits(inner);
  return {clampedAnswer(child.width, inner.width, bounds_.minWidth, bounds_.maxWidth),
          clampedAnswer(child.height, inner.height, bounds_.minHeight, bounds_.maxHeight)};
}

void FlexibleFrameLayout::placeSubviews(const Rect& bounds, const ProposedSize& proposal,
                                        const LayoutSubviews& subviews) const {
  const ProposedSize inner = childProposal(proposal);
  for (const auto& subview : subviews) {
    subview.place(alignedOrigin(bounds, subview, inner, bounds_.alignment), UnitPoint::topLeading(), inner);
  }
}

ProposedSize PaddingLayout::childProposal(const ProposedSize& proposal) const {
  return {shrunk(proposal.width, insets_.horizontal()), shrunk(proposal.height, insets_.vertical())};
}

Size PaddingLayout::sizeThatFits(const ProposedSize& proposal, const LayoutSubviews& subviews) const {
  const Size child = subviews.empty() ? Size{} : subviews.front().sizeThatFits(childProposal(proposal));
  return {child.width + insets_.horizontal(), child.height + insets_.vertical()};
}

void PaddingLayout::placeSubviews(const Rect& bounds, const ProposedSize& proposal,
                                  const LayoutSubviews& subviews) const {
  for (const auto& subview : subviews) {
    subview.place({bounds.x + insets_.leading, bounds.y + insets_.top}, UnitPoint::topLeading(),
                  childProposal(proposal));
  }
}

Size SecondaryLayout::sizeThatFits(const ProposedSize& proposal, const LayoutSubviews& subviews) const {
  return subviews.empty() ? Size{} : subviews.front().sizeThatFits(proposal);
}

void SecondaryLayout::placeSubviews(const Rect& bounds, const ProposedSize& proposal,
                                    const LayoutSubviews& subviews) const {
  if (subviews.empty()) return;
  subviews.front().place(bounds.origin(), UnitPoint::topLeading(), proposal);
  const ProposedSize offered(bounds.size());
  for (std::size_t i = 1; i < subviews.size(); ++i) {
    subviews[i].place(alignedOrigin(bounds, subviews[i], offered, alignment_), UnitPoint::topLeading(), offered);
  }
}

Size PassThroughLayout::sizeThatFits(const ProposedSize& proposal, const LayoutSubviews& subviews) const {
  Size size;
  for (const auto& subview : subviews) {
    const Size child = subview.sizeThatFits(proposal);
    size = {std::max(size.width, child.width), std::max(size.height, child.height)};
  }
  return size;
}

void PassThroughLayout::placeSubviews(const Rect& bounds, const ProposedSize& proposal,
                                      const LayoutSubviews& subviews) const {
  for (const auto& subview : subviews) subview.place(bounds.origin(), UnitPoint::topLeading(), proposal);
}

std::shared_ptr<const Layout> passThroughLayout() {
  static const std::shared_ptr<const Layout> layout = std::make_shared<PassThroughLayout>();
  return layout;
}

}  // namespace quorbelui::platform::ui
