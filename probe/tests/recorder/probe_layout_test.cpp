#include <gtest/gtest.h>

#include "platform/ui/ui.hpp"
#include "probe/recorder/probe_layout.hpp"

namespace quorbelui::probe {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace ui = platform::ui;

// Sizes and places its one child with a fixed proposal at a fixed offset, and
// reports a leading guide of its own so that forwarding can be seen.
class Proposing : public ui::Layout {
 public:
  Proposing(ui::ProposedSize proposal, ui::Point offset) : proposal_(proposal), offset_(offset) {}
  ui::Size sizeThatFits(const ui::ProposedSize&, const ui::LayoutSubviews& subviews) const override {
    return subviews.empty() ? ui::Size{} : subviews.front().sizeThatFits(proposal_);
  }
  void placeSubviews(const ui::Rect& bounds, const ui::ProposedSize&,
                     const ui::LayoutSubviews& subviews) const override {
    for (const auto& subview : subviews)
      subview.place({bounds.x + offset_.x, bounds.y + offset_.y}, ui::UnitPoint::topLeading(), proposal_);
  }
  std::optional<double> explicitAlignment(ui::HorizontalAlignment guide, const ui::Rect&, const ui::ProposedSize&,
                                          const ui::LayoutSubviews&) const override {
    return guide == ui::HorizontalAlignment::leading ? std::optional<double>(3) : std::nullopt;
  }

 private:
  ui::ProposedSize proposal_;
  ui::Point offset_;
};

ui::View proposing(ui::ProposedSize proposal, ui::Point offset, ui::View child) {
  return ui::LayoutView(std::make_shared<Proposing>(proposal, offset), {std::move(child)});
}

ui::View box(double width, double height) { return ui::ColorView(ui::Color::red()).frame(width, height); }

// Hosts a view at the top-left of a 400 x 300 host, with the recorder in its environment.
struct Hosted {
  Hosted(const ui::View& content, std::shared_ptr<ProbeRecorder> recorder)
      : host(ui::ZStack(ui::Alignment::topLeading(), {content})
                 .frame(400, 300, ui::Alignment::topLeading())
                 .environment(probeRecorder, recorder)) {
    host.setFrame({0, 0, 400, 300});
    host.layoutSubtreeIfNeeded();
  }
  ui::HostingView host;
};

TEST(ProbeLayout, PassesLayoutThroughAndRecordsEachQuestionAndPlacement) {
  auto recorder = std::make_shared<ProbeRecorder>();
  const ui::View content =
      proposing(ui::ProposedSize(200.0, std::nullopt), {5, 7},
                ui::LayoutView(std::make_shared<ProbeLayout>("p", recorder), {box(10, 40), box(30, 20)}));
  Hosted hosted(content, recorder);

  const auto measurement = recorder->latestMeasurement("p");
  ASSERT_TRUE(measurement);
  EXPECT_EQ(measurement->proposal, (ProbeProposal{200.0, std::nullopt}));
  EXPECT_EQ(measurement->returnedSize, (Size{30, 40}));
  EXPECT_EQ(measurement->intrinsicSize, (Size{30, 40}));
  EXPECT_EQ(measurement->idealSizeAtProposedWidth, (Size{30, 40}));
  const auto placement = recorder->latestPlacement("p");
  ASSERT_TRUE(placement);
  EXPECT_EQ(placement->bounds, (Rect{5, 7, 30, 40}));
  EXPECT_EQ(placement->frame, (Rect{5, 7, 30, 40}));
  EXPECT_EQ(placement->anchor, ProbeAnchor::topLeading());

  // Memoised layout asks nothing again of an unchanged view.
  const auto generations = std::make_pair(recorder->measurementGeneration(), recorder->placementGeneration());
  hosted.host.setNeedsLayout();
  hosted.host.layoutSubtreeIfNeeded();
  EXPECT_EQ(std::make_pair(recorder->measurementGeneration(), recorder->placementGeneration()), generations);
}

TEST(ProbeLayout, RecordsTheContentsAnswersForTheProposalTheUnspecifiedOneAndTheWidthAlone) {
  auto recorder = std::make_shared<ProbeRecorder>();
  // A flexible frame answers what it is offered: 120 wide for the width-only
  // proposal, its ideal 50 by 60 where nothing is offered.
  const ui::View flexible =
      ui::ColorView(ui::Color::red()).frame(ui::FlexibleFrame{.idealWidth = 50, .idealHeight = 60});
  Hosted hosted(
      ui::VStack(ui::HorizontalAlignment::leading, 0,
                 {proposing(ui::ProposedSize(120.0, 20.0), {0, 0}, flexible.modifier(probeLayout("width"))),
                  proposing(ui::ProposedSize(std::nullopt, 100.0), {0, 0}, flexible.modifier(probeLayout("height"))),
                  proposing(ui::ProposedSize(300.0, 50.0), {0, 0},
                            ui::LayoutView(std::make_shared<ProbeLayout>("none", recorder), {}))}),
      recorder);

  const auto width = recorder->latestMeasurement("width");
  ASSERT_TRUE(width);
  EXPECT_EQ(width->returnedSize, (Size{120, 20}));
  EXPECT_EQ(width->intrinsicSize, (Size{50, 60}));
  EXPECT_EQ(width->idealSizeAtProposedWidth, (Size{120, 60}));
  const auto height = recorder->latestMeasurement("height");
  ASSERT_TRUE(height);
  EXPECT_EQ(height->returnedSize, (Size{50, 100}));
  EXPECT_EQ(height->idealSizeAtProposedWidth, height->intrinsicSize);

  // No children: zero sizes, still recorded.
  const auto none = recorder->latestMeasurement("none");
  ASSERT_TRUE(none);
  EXPECT_EQ(none->returnedSize, (Size{0, 0}));
  ASSERT_TRUE(recorder->latestPlacement("none"));
  EXPECT_EQ(recorder->latestPlacement("none")->frame.size(), (Size{0, 0}));
}

TEST(ProbeLayout, WithoutARecorderLaysOutTheSameAndRecordsNothing) {
  const auto layout = [](std::shared_ptr<ProbeRecorder> recorder) {
    ui::HostingView host(ui::HStack(
        ui::VerticalAlignment::top, 4,
        {ui::LayoutView(std::make_shared<ProbeLayout>("p", recorder), {box(10, 40), box(30, 20)}), box(5, 5)}));
    return host.sizeThatFits(ui::ProposedSize::unspecified());
  };
  auto recorder = std::make_shared<ProbeRecorder>();
  EXPECT_EQ(layout(nullptr), layout(recorder));
  EXPECT_EQ(layout(nullptr), (ui::Size{39, 40}));
  EXPECT_FALSE(recorder->isEmpty());
}

TEST(ProbeLayout, ForwardsTheExplicitGuidesOfASingleChildOnly) {
  // Alignment in a vertical stack puts a child's explicit leading guide on the stack's leading line.
  ui::HostingView single(
      ui::VStack(ui::HorizontalAlignment::leading, 0,
                 {box(20, 10), ui::LayoutView(std::make_shared<ProbeLayout>("p", nullptr),
                                              {proposing(ui::ProposedSize(8.0, 8.0), {0, 0}, box(8, 8))})}));
  ui::HostingView pair(
      ui::VStack(ui::HorizontalAlignment::leading, 0,
                 {box(20, 10), ui::LayoutView(std::make_shared<ProbeLayout>("p", nullptr),
                                              {proposing(ui::ProposedSize(8.0, 8.0), {0, 0}, box(8, 8)), box(8, 8)})}));
  // With the guide forwarded the stack widens by 3 to line the guide up; with two children it does not.
  EXPECT_EQ(single.sizeThatFits(ui::ProposedSize::unspecified()).width, 23);
  EXPECT_EQ(pair.sizeThatFits(ui::ProposedSize::unspecified()).width, 20);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::probe
