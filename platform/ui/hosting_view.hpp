#pragma once
// An off-screen host for a view. It holds a root view in a frame, evaluates
// and lays it out synchronously (`layoutSubtreeIfNeeded`: pending updates,
// layout, preference delivery), reports its fitting size and draws what it
// shows into an RGBA raster. Any number of hosts may live in one process; no
// display server is involved. A host is used on one thread.
//
//   HostingView host(VStack({Text("Hello")}));
//   host.setFrame({0, 0, 200, 100});
//   host.layoutSubtreeIfNeeded();
//   RgbaRaster pixels = host.draw();

#include <functional>
#include <memory>

#include "platform/ui/animation.hpp"
#include "platform/ui/font_library.hpp"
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
  // under it; false when none is there. Its state changes apply at the next update.
  bool tap(Point point);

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
