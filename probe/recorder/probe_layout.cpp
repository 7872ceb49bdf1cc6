#include "probe/recorder/probe_layout.hpp"

namespace quorbelui::probe {
namespace ui = platform::ui;
namespace {

// The component-wise largest answer of the children; a NaN already held stays.
ui::Size combinedSize(const ui::ProposedSize& proposal, const ui::LayoutSubviews& subviews) {
  ui::Size result;
  for (std::size_t i = 0; i < subviews.size(); ++i) {
    const ui::Size size = subviews[i].sizeThatFits(proposal);
    if (i == 0) {
      result = size;
      continue;
    }
    if (result.width <= size.width) result.width = size.width;
    if (result.height <= size.height) result.height = size.height;
  }
  return result;
}

ProbeProposal proposalOf(const ui::ProposedSize& proposal) { return {proposal.width, proposal.height}; }
Size sizeOf(const ui::Size& size) { return {size.width, size.height}; }

}  // namespace

ui::Size ProbeLayout::sizeThatFits(const ui::ProposedSize& proposal, const ui::LayoutSubviews& subviews) const {
  const ui::Size size = combinedSize(proposal, subviews);
  if (recorder_) {
    const ui::Size intrinsic = combinedSize(ui::ProposedSize::unspecified(), subviews);
    const ui::Size ideal =
        proposal.width ? combinedSize(ui::ProposedSize(proposal.width, std::nullopt), subviews) : intrinsic;
    recorder_->record(ProbeMeasurement{probeID_, proposalOf(proposal), sizeOf(size), sizeOf(intrinsic), sizeOf(ideal)});
  }
  return size;
}

void ProbeLayout::placeSubviews(const ui::Rect& bounds, const ui::ProposedSize& proposal,
                                const ui::LayoutSubviews& subviews) const {
  for (const auto& subview : subviews) subview.place(bounds.origin(), ui::UnitPoint::topLeading(), proposal);
  if (!recorder_) return;
  const ui::Size size = combinedSize(proposal, subviews);
  recorder_->record(ProbePlacement{probeID_, proposalOf(proposal),
                                   Rect{bounds.x, bounds.y, bounds.width, bounds.height}, ProbeAnchor::topLeading(),
                                   Rect{bounds.x, bounds.y, size.width, size.height}});
}

std::optional<double> ProbeLayout::explicitAlignment(ui::HorizontalAlignment guide, const ui::Rect&,
                                                     const ui::ProposedSize& proposal,
                                                     const ui::LayoutSubviews& subviews) const {
  if (subviews.size() != 1) return std::nullopt;
  return subviews.front().explicitValue(guide, proposal);
}

std::optional<double> ProbeLayout::explicitAlignment(ui::VerticalAlignment guide, const ui::Rect&,
                                                     const ui::ProposedSize& proposal,
                                                     const ui::LayoutSubviews& subviews) const {
  if (subviews.size() != 1) return std::nullopt;
  return subviews.front().explicitValue(guide, proposal);
}

ui::View ProbeLayoutModifier::body(const ui::View& content) const {
  return ui::DynamicView([probeID = probeID_, content](ui::ViewContext& context) -> ui::View {
    return ui::LayoutView(std::make_shared<ProbeLayout>(probeID, context.environment(probeRecorder)), {content});
  });
}

}  // namespace quorbelui::probe
