#pragma once
// The layout around a probed view: it passes every proposal through, places
// its content at the origin it is given and answers the content's own size,
// recording each sizing question and placement into a recorder. Several
// children are stacked at the origin and the largest extent is answered.

#include <memory>
#include <string>

#include "platform/ui/view.hpp"
#include "probe/recorder/probe_recorder.hpp"

namespace quorbelui::probe {

class ProbeLayout : public platform::ui::Layout {
 public:
  ProbeLayout(std::string probeID, std::shared_ptr<ProbeRecorder> recorder)
      : probeID_(std::move(probeID)), recorder_(std::move(recorder)) {}

  platform::ui::Size sizeThatFits(const platform::ui::ProposedSize& proposal,
                                  const platform::ui::LayoutSubviews& subviews) const override;
  void placeSubviews(const platform::ui::Rect& bounds, const platform::ui::ProposedSize& proposal,
                     const platform::ui::LayoutSubviews& subviews) const override;
  std::optional<double> explicitAlignment(platform::ui::HorizontalAlignment guide, const platform::ui::Rect& bounds,
                                          const platform::ui::ProposedSize& proposal,
                                          const platform::ui::LayoutSubviews& subviews) const override;
  std::optional<double> explicitAlignment(platform::ui::VerticalAlignment guide, const platform::ui::Rect& bounds,
                                          const platform::ui::ProposedSize& proposal,
                                          const platform::ui::LayoutSubviews& subviews) const override;

 private:
  std::string probeID_;
  std::shared_ptr<ProbeRecorder> recorder_;
};

// Wraps the content in a `ProbeLayout` over the recorder found in its environment.
class ProbeLayoutModifier : public platform::ui::ViewModifier {
 public:
  explicit ProbeLayoutModifier(std::string probeID) : probeID_(std::move(probeID)) {}
  platform::ui::View body(const platform::ui::View& content) const override;

 private:
  std::string probeID_;
};

inline ProbeLayoutModifier probeLayout(std::string probeID) { return ProbeLayoutModifier(std::move(probeID)); }

}  // namespace quorbelui::probe
