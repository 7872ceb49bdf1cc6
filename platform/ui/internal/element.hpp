#pragma once
// The resolved view tree: one element per laid-out view, owned by its host.
// Elements memoise their sizes per proposal and their last placement, so a
// layout pass over unchanged elements asks nothing of their children again.

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/accessibility_element.hpp"
#include "platform/ui/environment.hpp"
#include "platform/ui/internal/accessibility_traits.hpp"
#include "platform/ui/internal/animated.hpp"
#include "platform/ui/layout.hpp"
#include "platform/ui/preference.hpp"

namespace quorbelui::platform::ui {

class HostCore;
class DrawContext;

struct PreferenceContribution {
  std::shared_ptr<AnyPreferenceKey> key;
  std::any value;
};

struct PreferenceHandler {
  std::shared_ptr<AnyPreferenceKey> key;
  std::function<void(const std::any&)> handler;
};

class Element {
 public:
  Element(HostCore& host, std::string identity, EnvironmentValues environment);
  virtual ~Element();
  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;

  HostCore& host;
  Element* parent = nullptr;
  std::string identity;
  EnvironmentValues environment;
  std::vector<std::unique_ptr<Element>> children;

  // Decorations.
  Animated<double> opacity{1.0, std::nullopt};
  Animated<Point> offset{{0, 0}, std::nullopt};
  double zIndex = 0;
  bool hidden = false;
  bool clipped = false;
  bool drawsLastChildFirst = false;  // a background: its content is drawn before the view it backs
  std::vector<PreferenceContribution> preferences;
  std::vector<PreferenceHandler> handlers;
  std::optional<std::string> coordinateSpaceName;
  std::function<void()> action;  // what a tap on a control does
  // The id of this element's identity while it lives (accessibility_ids.hpp).
  const AccessibilityId accessibilityId;

  // The frame in the host's coordinates, after placement.
  Rect frame;
  ProposedSize placedProposal;

  void adopt(std::unique_ptr<Element> child);
  Size sizeThatFits(const ProposedSize& proposal);
  void place(const Rect& bounds, const ProposedSize& proposal);
  std::optional<double> explicitAlignment(HorizontalAlignment guide, const ProposedSize& proposal);
  std::optional<double> explicitAlignment(VerticalAlignment guide, const ProposedSize& proposal);
  // Drops the memoised sizes and placement of this element and its ancestors.
  void invalidateLayout();
  // Forgets the last placement of this element and all below it.
  void invalidatePlacementBelow();

  // The traits set on this element, if any.
  const AccessibilityTraits* accessibility() const { return accessibility_.get(); }
  AccessibilityTraits& accessibilityTraits();
  // The view this element modifies (a modifier's content, a dynamic view's
  // body), whose accessibility element spans this element's frame; else null.
  virtual const Element* modifiedContent() const { return nullptr; }

  virtual void drawContent(DrawContext&) const {}
  // True when the view yields no element at all (an empty body, or modifiers
  // over one): it contributes no preferences and draws nothing.
  virtual bool yieldsNothing() const { return false; }
  bool isRightToLeft() const { return environment[Env::layoutDirection] == LayoutDirection::rightToLeft; }

 protected:
  virtual Size measure(const ProposedSize& proposal) = 0;
  virtual void placeChildren(const Rect& bounds, const ProposedSize& proposal);
  virtual std::optional<double> alignmentValue(HorizontalAlignment, const Size&, const ProposedSize&) {
    return std::nullopt;
  }
  virtual std::optional<double> alignmentValue(VerticalAlignment, const Size&, const ProposedSize&) {
    return std::nullopt;
  }

 private:
  static constexpr std::size_t sizeCacheLimit = 16;
  std::vector<std::pair<ProposedSize, Size>> sizeCache_;
  std::optional<std::pair<Rect, ProposedSize>> lastPlacement_;
  std::unique_ptr<AccessibilityTraits> accessibility_;
};

// An element laid out by a `Layout` over its children.
class LayoutElement : public Element {
 public:
  LayoutElement(HostCore& host, std::string identity, EnvironmentValues environment,
                std::shared_ptr<const Layout> layout)
      : Element(host, std::move(identity), std::move(environment)), layout_(std::move(layout)) {}

  // Set on a modifier's element: it yields nothing when the content it wraps (the first child) yields nothing.
  bool wrapsContent = false;
  bool yieldsNothing() const override { return wrapsContent && !children.empty() && children.front()->yieldsNothing(); }
  const Element* modifiedContent() const override {
    return wrapsContent && !children.empty() ? children.front().get() : nullptr;
  }

 protected:
  Size measure(const ProposedSize& proposal) override;
  void placeChildren(const Rect& bounds, const ProposedSize& proposal) override;
  std::optional<double> alignmentValue(HorizontalAlignment guide, const Size& size,
                                       const ProposedSize& proposal) override;
  std::optional<double> alignmentValue(VerticalAlignment guide, const Size& size,
                                       const ProposedSize& proposal) override;

 private:
  LayoutSubviews subviews(std::vector<Placement>* placements);
  std::shared_ptr<const Layout> layout_;
};

// Mirrors a rectangle horizontally within `bounds`.
Rect mirrored(const Rect& rect, const Rect& bounds);

}  // namespace quorbelui::platform::ui
