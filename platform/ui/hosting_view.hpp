#pragma once
// An off-screen host for a view. It holds a root view in a frame, evaluates
// and lays it out synchronously (`layoutSubtreeIfNeeded`: pending updates,
// layout, preference delivery), reports its fitting size and draws what it
// shows into an RGBA raster. It exposes what it shows as accessibility
// elements and takes pointer and keyboard input. Any number of hosts may live
// in one process; no display server is involved. A host is used on one thread.
//
//   HostingView host(VStack({Text("Hello")}));
//   host.setFrame({0, 0, 200, 100});
//   host.layoutSubtreeIfNeeded();
//   RgbaRaster pixels = host.draw();
//   AccessibilityElement root = host.accessibilityTree();

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/accessibility_element.hpp"
#include "platform/ui/animation.hpp"
#include "platform/ui/context_menu.hpp"
#include "platform/ui/font_library.hpp"
#include "platform/ui/input_event.hpp"
#include "platform/ui/raster.hpp"
#include "platform/ui/text_layout.hpp"
#include "platform/ui/view.hpp"

namespace quorbelui::platform::ui {

class HostCore;

struct HostingOptions {
  // Shared fonts; a host loads its own when absent.
  std::shared_ptr<FontLibrary> fonts;
  // The time line of animations; the monotonic clock when absent.
  std::shared_ptr<FrameClock> frameClock;
};

class HostingView {
 public:
  explicit HostingView(View rootView, HostingOptions options = {});
  ~HostingView();
  HostingView(const HostingView&) = delete;
  HostingView& operator=(const HostingView&) = delete;

  // Replaces the root view; the content is rebuilt at the next update. Give
  // it `EmptyView()` to empty the host.
  void setRootView(View rootView);
  const View& rootView() const;

  void setFrame(const Rect& frame);
  Rect frame() const { return frame_; }
  Rect bounds() const { return {{0, 0}, frame_.size()}; }

  void setNeedsLayout();
  // True while state changes wait for the next update.
  bool hasPendingUpdates() const;
  // Applies pending updates, lays out and delivers changed preferences,
  // repeating while preference handlers change state (a few rounds at most).
  // A pass over unchanged content reuses every memoised size and placement.
  void layoutSubtreeIfNeeded();
  // The size the root view takes when nothing is proposed.
  Size fittingSize();
  // The size the root view takes for a proposal.
  Size sizeThatFits(const ProposedSize& proposal);

  // Delivers a tap at a point of the bounds to the topmost button or toggle
  // under it; false when none is there or it is disabled. Its state changes
  // apply at the next update.
  bool tap(Point point);

  // Delivers pointer or keyboard input, then updates; false when no view took it.
  // - A left down then up on one control is a tap; a left down focuses a
  //   field and, like a drag, sets a slider from its x.
  // - Moves drive `onHover`; a scroll moves the scroll view under the point;
  //   a right down shows the context menu of the view under it.
  // - Keys go to the focused element: text (or the key's US-layout character)
  //   goes into a field at the end or replaces a whole selection; command or
  //   control makes a key a shortcut only (a: select all); backspace (51)
  //   deletes the selection or the last character; return (36) confirms; tab
  //   (48) moves focus in element order; space (49) presses a button or toggle.
  bool handle(const InputEvent& event);
  // Shows a context menu: called with the items and the point in the bounds.
  void setContextMenuHandler(std::function<void(const std::vector<ContextMenuItem>&, Point)> handler);

  // The accessibility elements of the laid-out content under the host's own
  // element (an AXGroup, subrole AXHostingView, over the bounds); lays out first.
  AccessibilityElement accessibilityTree();
  // Actions and writes by id; each lays out first and updates after.
  AccessibilityResult performAccessibilityAction(AccessibilityId element, const std::string& action);
  AccessibilityResult setAccessibilityValue(AccessibilityId element, const AccessibilityValue& value);
  AccessibilityResult setAccessibilityFocus(AccessibilityId element);
  // The deepest element at a point of the bounds; none outside them.
  std::optional<AccessibilityId> accessibilityElementAt(Point point);
  std::optional<AccessibilityId> focusedAccessibilityElement() const;
  // Told once of each change of focus and of each element's value, by id,
  // after the update that shows it.
  void setAccessibilityNotificationHandler(std::function<void(const AccessibilityNotification&)> handler);

  // Runs `body` so that the state changes it makes carry `transaction`; the
  // previous transaction is back in place afterwards, also when `body` throws.
  void withTransaction(const Transaction& transaction, const std::function<void()>& body);
  bool hasRunningAnimations() const;

  // Draws the laid-out content over the bounds at `scale` pixels a point;
  // pixels where nothing is drawn stay transparent. Unchanged content draws
  // the same bytes every time.
  RgbaRaster draw(double scale = 1);

  TextMeasurer& textMeasurer();
  FontLibrary& fonts();
  FrameClock& frameClock();

 private:
  friend class ImageRenderer;
  std::shared_ptr<HostCore> core_;
  Rect frame_;
};

// Renders a view afresh in a host of its own, at its size for a proposal: its
// bodies are evaluated, laid out and drawn; preference handlers never run.
class ImageRenderer {
 public:
  explicit ImageRenderer(View content, HostingOptions options = {});
  double scale = 1;
  ProposedSize proposedSize;
  // Absent when the content has no area.
  std::optional<RgbaRaster> render();

 private:
  View content_;
  HostingOptions options_;
};

}  // namespace quorbelui::platform::ui
