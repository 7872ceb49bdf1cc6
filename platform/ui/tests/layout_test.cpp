#include <gtest/gtest.h>

#include <limits>

#include "platform/ui/tests/frame_probe.hpp"

namespace ui = quorbelui::platform::ui;
using ui::testing::FrameHost;
using ui::testing::marked;
using ui::testing::relative;

namespace {
namespace QUORBELUI_TEST_UNIT {

ui::View box(double width, double height, const std::string& id) {
  return marked(ui::ColorView(ui::Color::red()).frame(width, height), id);
}

ui::View rightToLeft(const ui::View& view) {
  return view.environment(ui::Env::layoutDirection, ui::LayoutDirection::rightToLeft);
}

// Places its subviews on a diagonal, each `step` further right and down, and
// reports `guide` as its explicit leading alignment. Counts its calls.
class DiagonalLayout : public ui::Layout {
 public:
  explicit DiagonalLayout(double step, std::optional<double> guide = std::nullopt) : step_(step), guide_(guide) {}
  mutable int sizeCalls = 0;
  mutable int placeCalls = 0;

  ui::Size sizeThatFits(const ui::ProposedSize&, const ui::LayoutSubviews& subviews) const override {
    ++sizeCalls;
    ui::Size size;
    double offset = 0;
    for (const auto& subview : subviews) {
      const ui::Size child = subview.sizeThatFits(ui::ProposedSize::unspecified());
      size = {std::max(size.width, offset + child.width), std::max(size.height, offset + child.height)};
      offset += step_;
    }
    return size;
  }
  void placeSubviews(const ui::Rect& bounds, const ui::ProposedSize&,
                     const ui::LayoutSubviews& subviews) const override {
    ++placeCalls;
    double offset = 0;
    for (const auto& subview : subviews) {
      subview.place({bounds.x + offset, bounds.y + offset}, ui::UnitPoint::topLeading(),
                    ui::ProposedSize::unspecified());
      offset += step_;
    }
  }
  std::optional<double> explicitAlignment(ui::HorizontalAlignment guide, const ui::Rect&, const ui::ProposedSize&,
                                          const ui::LayoutSubviews&) const override {
    if (guide == ui::HorizontalAlignment::leading) return guide_;
    return std::nullopt;
  }

 private:
  double step_;
  std::optional<double> guide_;
};


TEST(Layout, StacksShareSpaceAndHonourSpacing) {
  // Negative spacing overlaps neighbours: the second badge starts 40 after the first.
  FrameHost badges(ui::HStack(ui::VerticalAlignment::center, -20, {box(60, 24, "new"), box(60, 24, "sale")}),
                   {240, 96});
  EXPECT_DOUBLE_EQ(badges.frame("sale").x - badges.frame("new").x, 40);
  EXPECT_EQ(badges.frame("sale").size(), (ui::Size{60, 24}));

  // A flexible colour takes what a fixed sibling leaves; the row fills its frame.
  FrameHost row(ui::HStack(ui::VerticalAlignment::top, 10,
                           {marked(ui::ColorView(ui::Color::blue()), "flex"), box(50, 20, "fixed")})
                    .frame(200, 40),
                {200, 40});
  EXPECT_EQ(relative(row.frame("flex"), row.frame("fixed")), (ui::Rect{-150, 0, 140, 40}));

  // Cross-axis alignment: trailing edges meet in a trailing vertical stack.
  FrameHost column(ui::VStack(ui::HorizontalAlignment::trailing, 5, {box(30, 10, "narrow"), box(80, 10, "wide")}),
                   {200, 100});
  EXPECT_DOUBLE_EQ(column.frame("narrow").maxX(), column.frame("wide").maxX());
  EXPECT_DOUBLE_EQ(column.frame("wide").y - column.frame("narrow").maxY(), 5);

  // Conditional groups flatten into the stack; the empty branch takes no space or spacing.
  FrameHost flattened(ui::VStack(ui::HorizontalAlignment::leading, 12,
                                 {box(10, 10, "first"), ui::If(true, ui::Group({box(10, 10, "a"), box(10, 10, "b")})),
                                  ui::If(false, box(10, 10, "never")), box(10, 10, "last")}),
                      {100, 100});
  EXPECT_DOUBLE_EQ(flattened.frame("last").y - flattened.frame("first").y, 3 * 22);
}

TEST(Layout, FramesPaddingAndOffset) {
  FrameHost aligned(marked(box(20, 10, "inner").frame(100, 50, ui::Alignment::bottomTrailing()), "outer"), {200, 100});
  EXPECT_EQ(relative(aligned.frame("inner"), aligned.frame("outer")), (ui::Rect{80, 40, 20, 10}));

  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  FrameHost flexible(
      ui::VStack(ui::HorizontalAlignment::center, 0,
                 {marked(box(20, 10, "leading")
                             .frame(ui::FlexibleFrame{.maxWidth = kInfinity, .alignment = ui::Alignment::leading()}),
                         "wide"),
                  marked(ui::ColorView(ui::Color::blue())
                             .frame(ui::FlexibleFrame{.minWidth = 50, .maxWidth = 80, .maxHeight = 5}),
                         "clamped")})
          .frame(200, 100),
      {200, 100});
  EXPECT_DOUBLE_EQ(flexible.frame("wide").width, 200);
  EXPECT_DOUBLE_EQ(flexible.frame("leading").x, flexible.frame("wide").x);
  EXPECT_EQ(flexible.frame("clamped").size(), (ui::Size{80, 5}));

  FrameHost padded(marked(box(10, 10, "content").padding(ui::EdgeInsets{1, 2, 3, 4}), "padded"), {100, 100});
  EXPECT_EQ(padded.frame("padded").size(), (ui::Size{16, 14}));
  EXPECT_EQ(relative(padded.frame("content"), padded.frame("padded")), (ui::Rect{2, 1, 10, 10}));

  // An offset moves the view and what it reports, not its neighbours.
  FrameHost offscreen(ui::ZStack(ui::Alignment::topLeading(),
                                 {ui::ColorView(ui::Color::clear()).frame(320, 200), box(40, 20, "title"),
                                  marked(ui::Button("Apply", [] {}).frame(88, 32), "apply").offset(420, 40)}),
                      {320, 200});
  EXPECT_EQ(offscreen.frame("apply"), (ui::Rect{420, 40, 88, 32}));
  EXPECT_EQ(offscreen.frame("title"), (ui::Rect{0, 0, 40, 20}));
}

TEST(Layout, TextWrapsAndTruncatesInsideFrames) {
  const std::string detail = "Quarterly revenue reconciliation summary";
  FrameHost truncating(
      ui::VStack(ui::HorizontalAlignment::leading, 6,
                 {marked(ui::Text(detail).lineLimit(1), "limited").frame(120, std::nullopt, ui::Alignment::leading()),
                  marked(ui::Text(detail), "wrapped").frame(120, std::nullopt, ui::Alignment::leading())}),
      {240, 96});
  ui::FontLibrary fonts;
  ui::TextMeasurer measurer(fonts);
  const auto natural = measurer.layout(detail, ui::Font::body().resolve(ui::DynamicTypeSize::medium), {}, std::nullopt);
  const ui::Rect limited = truncating.frame("limited");
  EXPECT_LE(limited.width, 120);
  EXPECT_GT(natural.intrinsicWidth, 120.5);
  EXPECT_DOUBLE_EQ(limited.height, natural.lineHeight);
  const ui::Rect wrapped = truncating.frame("wrapped");
  EXPECT_LE(wrapped.width, 120);
  EXPECT_DOUBLE_EQ(wrapped.height,
                   natural.lineHeight * measurer
                                            .layout(detail, ui::Font::body().resolve(ui::DynamicTypeSize::medium),
                                                    {120.0, std::nullopt}, std::nullopt)
                                            .renderedLineCount);
  EXPECT_GT(wrapped.height, limited.height);
}

TEST(Layout, RightToLeftMirrorsStacksPaddingAndOffsets) {
  FrameHost row(
      rightToLeft(ui::HStack(ui::VerticalAlignment::center, 10, {box(20, 10, "first"), box(30, 10, "second")})),
      {100, 50});
  EXPECT_DOUBLE_EQ(row.frame("first").x - row.frame("second").maxX(), 10);  // the first child is on the right

  FrameHost column(
      rightToLeft(ui::VStack(ui::HorizontalAlignment::leading, 0, {box(30, 10, "narrow"), box(80, 10, "wide")})),
      {200, 100});
  EXPECT_DOUBLE_EQ(column.frame("narrow").maxX(), column.frame("wide").maxX());

  FrameHost padded(rightToLeft(marked(box(10, 10, "content").padding(ui::Edge::leading, 7), "padded")), {100, 100});
  EXPECT_DOUBLE_EQ(padded.frame("padded").maxX() - padded.frame("content").maxX(), 7);

  FrameHost moved(
      rightToLeft(ui::ZStack(ui::Alignment::topLeading(),
                             {ui::ColorView(ui::Color::clear()).frame(100, 100), box(10, 10, "moved").offset(20, 5)})),
      {100, 100});
  EXPECT_EQ(moved.frame("moved"), (ui::Rect{70, 5, 10, 10}));
}

TEST(Layout, CustomLayoutsPlaceSubviewsAndExplicitAlignmentLinesThemUp) {
  auto diagonal = std::make_shared<DiagonalLayout>(15, 10.0);
  FrameHost probe(ui::VStack(ui::HorizontalAlignment::leading, 0,
                             {box(50, 10, "plain"),
                              marked(ui::LayoutView(diagonal, {box(10, 10, "a"), box(10, 10, "b")}), "diagonal")}),
                  {200, 200});
  const ui::Rect frame = probe.frame("diagonal");
  EXPECT_EQ(frame.size(), (ui::Size{25, 25}));
  EXPECT_EQ(relative(probe.frame("b"), frame), (ui::Rect{15, 15, 10, 10}));
  // The diagonal's leading guide sits 10 points in, so it starts 10 before the plain box.
  EXPECT_DOUBLE_EQ(probe.frame("plain").x - frame.x, 10);
}

TEST(Layout, ForcedRelayoutOfAnUnchangedViewMeasuresNothing) {
  auto diagonal = std::make_shared<DiagonalLayout>(5);
  FrameHost probe(ui::VStack(ui::HorizontalAlignment::leading, 4,
                             {ui::Text("Storage").font(ui::Font::headline()),
                              ui::Text("Quarterly revenue reconciliation summary").frame(120, std::nullopt),
                              ui::LayoutView(diagonal, {ui::Text("a"), ui::Text("b")})}),
                  {240, 200});
  const auto measurements = probe.host.textMeasurer().measurementCount();
  const int sizeCalls = diagonal->sizeCalls;
  const int placeCalls = diagonal->placeCalls;
  EXPECT_GT(measurements, 0u);
  for (int pass = 0; pass < 3; ++pass) {
    probe.host.setNeedsLayout();
    probe.host.layoutSubtreeIfNeeded();
  }
  EXPECT_EQ(probe.host.textMeasurer().measurementCount(), measurements);
  EXPECT_EQ(diagonal->sizeCalls, sizeCalls);
  EXPECT_EQ(diagonal->placeCalls, placeCalls);
  EXPECT_EQ(probe.deliveries, 1);  // the frames did not change, so nothing is delivered again
}

TEST(Layout, GeometryReadersMeasureInNamedSpaces) {
  ui::Rect inner;
  ui::Rect local;
  ui::Size size;
  FrameHost probe(marked(ui::GeometryReader([&](const ui::GeometryProxy& proxy) {
                           inner = proxy.frame(ui::CoordinateSpace::named("card"));
                           local = proxy.frame(ui::CoordinateSpace::local());
                           size = proxy.size();
                           return ui::View();
                         })
                             .frame(40, 30)
                             .padding(ui::EdgeInsets{5, 6, 0, 0})
                             .coordinateSpace("card"),
                         "card"),
                  {100, 100});
  EXPECT_EQ(inner, (ui::Rect{6, 5, 40, 30}));
  EXPECT_EQ(local, (ui::Rect{0, 0, 40, 30}));
  EXPECT_EQ(size, (ui::Size{40, 30}));
  EXPECT_EQ(probe.frame("card").size(), (ui::Size{46, 35}));
}
}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
