#include <gtest/gtest.h>

#include <optional>

#include "platform/ui/tests/frame_probe.hpp"

namespace ui = quorbelui::platform::ui;
using ui::testing::FrameHost;
using ui::testing::marked;

namespace {
namespace QUORBELUI_TEST_UNIT {

struct Counter : ui::ObservableObject {
  int value = 0;
  void increment() {
    sendWillChange();
    ++value;
  }
};

inline const ui::EnvironmentKey<std::string> greetingKey{std::string("hello")};
inline const ui::PreferenceKey<int> totalKey{0, [](int& value, const int& next) { value += next; }};


TEST(State, ObservedObjectsReevaluateExactlyTheirObserversAtTheNextUpdate) {
  Counter first;
  Counter second;
  int parentBodies = 0, firstBodies = 0, secondBodies = 0;
  auto observer = [](Counter& counter, int& bodies, const std::string& id) {
    return ui::DynamicView([&counter, &bodies, id](ui::ViewContext& context) {
      context.observe(counter);
      ++bodies;
      return marked(ui::ColorView(ui::Color::red()).frame(10.0 + counter.value, 10), id);
    });
  };
  FrameHost probe(ui::DynamicView([&](ui::ViewContext&) {
                    ++parentBodies;
                    return ui::HStack(
                        ui::VerticalAlignment::top, 0,
                        {observer(first, firstBodies, "first"), observer(second, secondBodies, "second")});
                  }),
                  {200, 100});
  EXPECT_EQ(parentBodies, 1);
  EXPECT_EQ(firstBodies, 1);

  first.increment();
  EXPECT_EQ(firstBodies, 1);  // not inside the announcement
  EXPECT_TRUE(probe.host.hasPendingUpdates());
  probe.host.layoutSubtreeIfNeeded();
  EXPECT_EQ(firstBodies, 2);
  EXPECT_EQ(secondBodies, 1);
  EXPECT_EQ(parentBodies, 1);
  EXPECT_DOUBLE_EQ(probe.frame("first").width, 11);
  EXPECT_DOUBLE_EQ(probe.frame("second").x, probe.frame("first").maxX());

  // Two announcements before an update evaluate the observer once.
  second.increment();
  second.increment();
  probe.host.layoutSubtreeIfNeeded();
  EXPECT_EQ(secondBodies, 2);
  EXPECT_DOUBLE_EQ(probe.frame("second").width, 12);
}

TEST(State, SlotsPersistPerIdentityAndBindingsWriteThrough) {
  std::optional<ui::State<int>> taps;
  std::optional<ui::Binding<bool>> expanded;
  int bodies = 0;
  auto content = [&](const std::string& identity) {
    return ui::DynamicView([&](ui::ViewContext& context) {
             ++bodies;
             auto count = context.state(0);
             auto open = context.state(false);
             taps = count;
             expanded = open.binding();
             return ui::VStack(ui::HorizontalAlignment::leading, 0,
                               {marked(ui::ColorView(ui::Color::red()).frame(10.0 * (1 + count.value()), 10), "bar"),
                                ui::If(open.value(), marked(ui::Text("Details"), "details"))});
           })
        .id(identity);
  };
  ui::HostingView host(content("a"));
  host.setFrame({0, 0, 200, 100});
  host.layoutSubtreeIfNeeded();
  taps->set(2);
  host.layoutSubtreeIfNeeded();
  EXPECT_EQ(taps->value(), 2);
  expanded->set(true);
  host.layoutSubtreeIfNeeded();
  EXPECT_EQ(bodies, 3);
  EXPECT_EQ(taps->value(), 2);  // the slot kept its value across evaluations
  EXPECT_TRUE(expanded->get());

  // A new identity is a new view with fresh state.
  host.setRootView(content("b"));
  host.layoutSubtreeIfNeeded();
  EXPECT_EQ(taps->value(), 0);
  EXPECT_FALSE(expanded->get());

  // A binding that outlives its host still reads and writes, harmlessly.
  auto binding = *expanded;
  { ui::HostingView other{ui::EmptyView()}; }
  host.setRootView(ui::EmptyView());
  host.layoutSubtreeIfNeeded();
  binding.set(true);
  EXPECT_TRUE(binding.get());
}

TEST(State, EnvironmentFlowsDownToTheNearestWriter) {
  std::vector<std::string> seen;
  auto reader = ui::DynamicView([&](ui::ViewContext& context) {
    seen.push_back(context.environment(greetingKey) + "/" +
                   (context.environment(ui::Env::colorScheme) == ui::ColorScheme::dark ? "dark" : "light"));
    return ui::View();
  });
  ui::HostingView host(ui::VStack({reader, reader.environment(greetingKey, std::string("inner")),
                                   ui::VStack({reader}).environment(ui::Env::colorScheme, ui::ColorScheme::dark)})
                           .environment(greetingKey, std::string("outer")));
  host.setFrame({0, 0, 100, 100});
  host.layoutSubtreeIfNeeded();
  EXPECT_EQ(seen, (std::vector<std::string>{"outer/light", "inner/light", "outer/dark"}));
  ui::HostingView bare(reader);
  bare.layoutSubtreeIfNeeded();
  EXPECT_EQ(seen.back(), "hello/light");
}

TEST(State, PreferenceHandlersFireOncePerChangeOfTheReducedValue) {
  std::optional<ui::State<int>> a;
  std::optional<ui::State<int>> b;
  std::vector<int> delivered;
  auto part = [](std::optional<ui::State<int>>& handle, int initial) {
    return ui::DynamicView([&handle, initial](ui::ViewContext& context) {
      auto value = context.state(initial);
      handle = value;
      return ui::ColorView(ui::Color::clear()).preference(totalKey, value.value());
    });
  };
  ui::HostingView host(ui::HStack({part(a, 1), part(b, 2)})
                           .onPreferenceChange(totalKey, std::function<void(const int&)>(
                                                             [&](const int& total) { delivered.push_back(total); })));
  host.setFrame({0, 0, 100, 100});
  host.layoutSubtreeIfNeeded();
  EXPECT_EQ(delivered, (std::vector<int>{3}));
  a->set(5);
  host.layoutSubtreeIfNeeded();
  EXPECT_EQ(delivered, (std::vector<int>{3, 7}));
  // Moving value between the parts keeps the total: no delivery.
  a->set(4);
  b->set(3);
  host.layoutSubtreeIfNeeded();
  host.setNeedsLayout();
  host.layoutSubtreeIfNeeded();
  EXPECT_EQ(delivered, (std::vector<int>{3, 7}));
}

TEST(State, HandlersThatChangeStateTakeEffectInTheSameUpdate) {
  std::optional<ui::State<double>> width;
  std::optional<ui::State<double>> echoed;
  auto view = ui::DynamicView([&](ui::ViewContext& context) {
    auto measured = context.state(0.0);
    auto source = context.state(30.0);
    width = source;
    echoed = measured;
    return ui::VStack({marked(ui::ColorView(ui::Color::red()).frame(source.value(), 10), "source"),
                       marked(ui::ColorView(ui::Color::blue()).frame(measured.value(), 10), "echo")})
        .onPreferenceChange(ui::testing::framesKey, std::function<void(const ui::testing::FrameList&)>(
                                                        [measured](const ui::testing::FrameList& frames) {
                                                          for (const auto& [id, rect] : frames) {
                                                            if (id == "source" && rect.width != measured.value())
                                                              measured.set(rect.width);
                                                          }
                                                        }));
  });
  ui::HostingView host(view);
  host.setFrame({0, 0, 100, 100});
  host.layoutSubtreeIfNeeded();
  EXPECT_DOUBLE_EQ(echoed->value(), 30);
  EXPECT_FALSE(host.hasPendingUpdates());
}

TEST(State, TapsReachTheTopmostButtonOrToggle) {
  int saved = 0;
  int covered = 0;
  std::optional<ui::Binding<bool>> flag;
  auto view = ui::DynamicView([&](ui::ViewContext& context) {
    auto on = context.state(false);
    flag = on.binding();
    return ui::VStack(
        ui::HorizontalAlignment::leading, 0,
        {ui::ZStack({ui::Button("Under", [&] { ++covered; }).frame(80, 20),
                     ui::Button("Save", [&] { ++saved; }).buttonStyle(ui::ButtonStyle::plain).frame(80, 20)}),
         ui::Toggle("Wi-Fi", on.binding()).frame(80, 20),
         ui::Button("Gone", [&] { ++covered; }).frame(80, 20).hidden()});
  });
  ui::HostingView host(view.frame(80, 60, ui::Alignment::topLeading()));
  host.setFrame({0, 0, 80, 60});
  host.layoutSubtreeIfNeeded();
  EXPECT_TRUE(host.tap({40, 10}));
  EXPECT_EQ(saved, 1);
  EXPECT_TRUE(host.tap({40, 30}));
  EXPECT_TRUE(host.hasPendingUpdates());
  host.layoutSubtreeIfNeeded();
  EXPECT_TRUE(flag->get());
  EXPECT_FALSE(host.tap({40, 50}));
  EXPECT_EQ(covered, 0);
}

TEST(State, SiblingsWhoseIdentitiesShareAPrefixAreBothReevaluated) {
  std::vector<int> bodies(11, 0);
  std::vector<std::optional<ui::State<int>>> cells(11);
  std::vector<ui::View> rows;
  for (int i = 0; i < 11; ++i) {
    rows.push_back(ui::DynamicView([&, i](ui::ViewContext& context) {
      cells[static_cast<std::size_t>(i)] = context.state(0);
      ++bodies[static_cast<std::size_t>(i)];
      return ui::Text(std::to_string(cells[static_cast<std::size_t>(i)]->value()));
    }));
  }
  ui::HostingView host(ui::VStack(std::move(rows)));
  host.setFrame({0, 0, 100, 400});
  host.layoutSubtreeIfNeeded();
  cells[1]->set(1);
  cells[10]->set(1);
  host.layoutSubtreeIfNeeded();
  EXPECT_EQ(bodies[1], 2);
  EXPECT_EQ(bodies[10], 2);
  EXPECT_EQ(bodies[0], 1);
}

TEST(State, ASlotAskedForWithAnotherTypeStartsAfresh) {
  bool asText = false;
  std::string seen;
  std::optional<ui::State<int>> number;
  ui::HostingView host(ui::DynamicView([&](ui::ViewContext& context) {
    if (asText) {
      seen = context.state(std::string("fresh")).value();
    } else {
      number = context.state(7);
    }
    return ui::View();
  }));
  host.layoutSubtreeIfNeeded();
  asText = true;
  number->set(9);
  host.layoutSubtreeIfNeeded();
  EXPECT_EQ(seen, "fresh");
}

// Modifiers over a body that yields nothing contribute no preference and draw nothing.
TEST(State, ModifiersOverAnEmptyBodyYieldNothing) {
  struct Case {
    const char* name;
    bool empty;
    int total;  // the last total delivered, 0 when none was
  };
  for (const Case& c : {Case{"empty body", true, 0}, Case{"visible body", false, 4}}) {
    bool empty = c.empty;
    std::vector<int> delivered;
    const ui::View body = ui::DynamicView([&empty](ui::ViewContext&) -> ui::View {
      if (empty) return ui::EmptyView();
      return ui::ColorView(ui::Color::red());
    });
    ui::HostingView host(body.frame(20, 20)
                             .background(ui::ColorView(ui::Color::blue()).preference(totalKey, 4))
                             .onPreferenceChange(totalKey, std::function<void(const int&)>(
                                                               [&](const int& total) { delivered.push_back(total); })));
    host.setFrame({0, 0, 20, 20});
    host.layoutSubtreeIfNeeded();
    EXPECT_EQ(delivered.empty() ? 0 : delivered.back(), c.total) << c.name;
    const ui::RgbaRaster pixels = host.draw();
    EXPECT_EQ(pixels.pixel(10, 10)[3] == 0, c.empty) << c.name;
  }
}
}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
