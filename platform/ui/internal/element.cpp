#include "platform/ui/internal/element.hpp"

#include "platform/ui/internal/host_core.hpp"

namespace quorbelui::platform::ui {

Rect mirrored(const Rect& rect, const Rect& bounds) {
  return {2 * bounds.x + bounds.width - rect.x - rect.width, rect.y, rect.width, rect.height};
}

Element::Element(HostCore& host, std::string identity, EnvironmentValues environment)
    : host(host),
      identity(std::move(identity)),
      environment(std::move(environment)),
      accessibilityId(host.accessibilityIds.retain(this->identity)) {}

Element::~Element() { host.accessibilityIds.release(identity); }

AccessibilityTraits& Element::accessibilityTraits() {
  if (!accessibility_) accessibility_ = std::make_unique<AccessibilityTraits>();
  return *accessibility_;
}

void Element::adopt(std::unique_ptr<Element> child) {
  child->parent = this;
  children.push_back(std::move(child));
}

Size Element::sizeThatFits(const ProposedSize& proposal) {
  for (const auto& [cachedProposal, size] : sizeCache_) {
    if (cachedProposal == proposal) return size;
  }
  const Size size = measure(proposal);
  if (sizeCache_.size() >= sizeCacheLimit) sizeCache_.clear();
  sizeCache_.emplace_back(proposal, size);
  return size;
}

void Element::place(const Rect& bounds, const ProposedSize& proposal) {
  if (!host.forcePlacement && lastPlacement_ && lastPlacement_->first == bounds && lastPlacement_->second == proposal)
    return;
  lastPlacement_ = std::make_pair(bounds, proposal);
  Point shift = offset.presented(host.now());
  if (isRightToLeft()) shift.x = -shift.x;
  frame = bounds.offsetBy(shift.x, shift.y);
  placedProposal = proposal;
  placeChildren(frame, proposal);
}

void Element::placeChildren(const Rect& bounds, const ProposedSize& proposal) {
  for (auto& child : children) child->place(bounds, proposal);
}

std::optional<double> Element::explicitAlignment(HorizontalAlignment guide, const ProposedSize& proposal) {
  return alignmentValue(guide, sizeThatFits(proposal), proposal);
}

std::optional<double> Element::explicitAlignment(VerticalAlignment guide, const ProposedSize& proposal) {
  return alignmentValue(guide, sizeThatFits(proposal), proposal);
}

void Element::invalidateLayout() {
  for (Element* element = this; element != nullptr; element = element->parent) {
    element->sizeCache_.clear();
    element->lastPlacement_.reset();
  }
}

void Element::invalidatePlacementBelow() {
  lastPlacement_.reset();
  for (auto& child : children) child->invalidatePlacementBelow();
}

LayoutSubviews LayoutElement::subviews(std::vector<Placement>* placements) {
  LayoutSubviews result;
  result.reserve(children.size());
  for (std::size_t i = 0; i < children.size(); ++i) {
    result.emplace_back(children[i].get(), placements != nullptr ? &(*placements)[i] : nullptr);
  }
  return result;
}

Size LayoutElement::measure(const ProposedSize& proposal) { return layout_->sizeThatFits(proposal, subviews(nullptr)); }

void LayoutElement::placeChildren(const Rect& bounds, const ProposedSize& proposal) {
  std::vector<Placement> placements(children.size());
  layout_->placeSubviews(bounds, proposal, subviews(&placements));
  for (std::size_t i = 0; i < children.size(); ++i) {
    Placement& placement = placements[i];
    if (!placement.placed) {
      placement = {{bounds.midX(), bounds.midY()}, UnitPoint::center(), ProposedSize(bounds.size()), true};
    }
    Element& child = *children[i];
    const Size size = child.sizeThatFits(placement.proposal);
    Rect rect{placement.position.x - placement.anchor.x * size.width,
              placement.position.y - placement.anchor.y * size.height, size.width, size.height};
    if (isRightToLeft()) rect = mirrored(rect, bounds);
    child.place(rect, placement.proposal);
  }
}

std::optional<double> LayoutElement::alignmentValue(HorizontalAlignment guide, const Size& size,
                                                    const ProposedSize& proposal) {
  auto value = layout_->explicitAlignment(guide, Rect({0, 0}, size), proposal, subviews(nullptr));
  if (value && isRightToLeft()) return size.width - *value;
  return value;
}

std::optional<double> LayoutElement::alignmentValue(VerticalAlignment guide, const Size& size,
                                                    const ProposedSize& proposal) {
  return layout_->explicitAlignment(guide, Rect({0, 0}, size), proposal, subviews(nullptr));
}

// Layout protocol pieces.

std::optional<double> ViewDimensions::explicitValue(HorizontalAlignment guide) const {
  return explicitHorizontal[static_cast<int>(guide)];
}
std::optional<double> ViewDimensions::explicitValue(VerticalAlignment guide) const {
  return explicitVertical[static_cast<int>(guide)];
}
double ViewDimensions::operator[](HorizontalAlignment guide) const {
  return explicitValue(guide).value_or(defaultGuideValue(guide, width));
}
double ViewDimensions::operator[](VerticalAlignment guide) const {
  return explicitValue(guide).value_or(defaultGuideValue(guide, height));
}

Size LayoutSubview::sizeThatFits(const ProposedSize& proposal) const { return element_->sizeThatFits(proposal); }

ViewDimensions LayoutSubview::dimensions(const ProposedSize& proposal) const {
  const Size size = element_->sizeThatFits(proposal);
  ViewDimensions dimensions{size.width, size.height, {}, {}};
  for (auto guide : {HorizontalAlignment::leading, HorizontalAlignment::center, HorizontalAlignment::trailing}) {
    dimensions.explicitHorizontal[static_cast<int>(guide)] = element_->explicitAlignment(guide, proposal);
  }
  for (auto guide : {VerticalAlignment::top, VerticalAlignment::center, VerticalAlignment::bottom}) {
    dimensions.explicitVertical[static_cast<int>(guide)] = element_->explicitAlignment(guide, proposal);
  }
  return dimensions;
}

std::optional<double> LayoutSubview::explicitValue(HorizontalAlignment guide, const ProposedSize& proposal) const {
  return element_->explicitAlignment(guide, proposal);
}
std::optional<double> LayoutSubview::explicitValue(VerticalAlignment guide, const ProposedSize& proposal) const {
  return element_->explicitAlignment(guide, proposal);
}
double LayoutSubview::guideValue(HorizontalAlignment guide, const ProposedSize& proposal) const {
  auto value = explicitValue(guide, proposal);
  return value ? *value : defaultGuideValue(guide, sizeThatFits(proposal).width);
}
double LayoutSubview::guideValue(VerticalAlignment guide, const ProposedSize& proposal) const {
  auto value = explicitValue(guide, proposal);
  return value ? *value : defaultGuideValue(guide, sizeThatFits(proposal).height);
}

void LayoutSubview::place(Point position, UnitPoint anchor, const ProposedSize& proposal) const {
  if (placement_ != nullptr) *placement_ = {position, anchor, proposal, true};
}

double LayoutSubview::zIndex() const { return element_->zIndex; }

std::optional<double> Layout::explicitAlignment(HorizontalAlignment, const Rect&, const ProposedSize&,
                                                const LayoutSubviews&) const {
  return std::nullopt;
}
std::optional<double> Layout::explicitAlignment(VerticalAlignment, const Rect&, const ProposedSize&,
                                                const LayoutSubviews&) const {
  return std::nullopt;
}

}  // namespace quorbelui::platform::ui
