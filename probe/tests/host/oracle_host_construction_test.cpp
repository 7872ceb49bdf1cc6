#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "probe/host/host_size.hpp"
#include "probe/host/pinned_environment.hpp"
#include "probe/scenario/probe_action_error.hpp"
#include "probe/tests/host/host_fixture.hpp"

namespace quorbelui::probe {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace ui = platform::ui;

TEST(HostSizeRule, RoundsUpAndCapsEachSide) {
  const double nan = std::nan("");
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    Size requested;
    Size hosted;
    bool clamped;
  };
  const std::vector<Case> cases = {
      {{100.2, 50}, {101, 50}, false}, {{4097, 10}, {4096, 10}, true}, {{4096, 4096}, {4096, 4096}, false},
      {{4095.5, 1}, {4096, 1}, false}, {{-1, 20}, {4096, 20}, true},   {{nan, 20}, {4096, 20}, true},
      {{20, inf}, {20, 4096}, true},   {{0, 0}, {0, 0}, false},        {{-0.0, 3}, {0, 3}, false},
  };
  for (const Case& c : cases) {
    const HostSize rule = HostSize::fromRequested(c.requested);
    EXPECT_EQ(rule.size, c.hosted) << c.requested.width << " x " << c.requested.height;
    EXPECT_EQ(rule.wasClamped, c.clamped) << c.requested.width << " x " << c.requested.height;
    EXPECT_FALSE(std::signbit(rule.size.width));
  }
}

// What a scenario's view saw of the environment on its last render.
struct Seen {
  ui::Locale locale;
  ui::ColorScheme colorScheme{};
  ui::DynamicTypeSize dynamicTypeSize{};
  ui::LayoutDirection layoutDirection{};
  double displayScale = 0;
  std::optional<ui::LegibilityWeight> legibilityWeight;
  ui::TimeZone timeZone;
  ui::Calendar calendar;
  bool hasClock = false;
};

class EnvironmentReader : public QuorbelScenario {
 public:
  EnvironmentReader(std::shared_ptr<Seen> seen, Size size) : seen_(std::move(seen)), size_(size) {}
  std::string name() const override { return "environment"; }
  ui::View body(ScenarioState& state) const override {
    state.registerTap("measured-site", [] {});
    return ui::DynamicView([seen = seen_](ui::ViewContext& context) {
             *seen = Seen{context.environment(ui::Env::locale),          context.environment(ui::Env::colorScheme),
                          context.environment(ui::Env::dynamicTypeSize), context.environment(ui::Env::layoutDirection),
                          context.environment(ui::Env::displayScale),    context.environment(ui::Env::legibilityWeight),
                          context.environment(ui::Env::timeZone),        context.environment(ui::Env::calendar),
                          context.environment(quorbelClock) != nullptr};
             return ui::ColorView(ui::Color::red());
           })
        .frame(size_.width, size_.height);
  }

 private:
  std::shared_ptr<Seen> seen_;
  Size size_;
};

class OracleHostConstruction : public testing::HostFixture {};

TEST_F(OracleHostConstruction, PinsTheEnvironmentAndAppliesAVariant) {
  Variant arabic;
  arabic.localeIdentifier = "ar";
  arabic.colorScheme = ui::ColorScheme::dark;
  arabic.layoutDirection = ui::LayoutDirection::rightToLeft;
  for (const std::optional<Variant>& variant : {std::optional<Variant>(), std::optional<Variant>(arabic)}) {
    const auto seen = std::make_shared<Seen>();
    OracleHost host(std::make_shared<EnvironmentReader>(seen, Size{10, 10}), Size{50, 50}, 1,
                    SettlePolicy::skipAnimations, std::make_shared<QuorbelClock>(), variant, loop);
    const Variant& expected = variant ? *variant : Variant::baseline();
    EXPECT_EQ(host.variant(), expected);
    EXPECT_EQ(seen->locale.identifier, expected.localeIdentifier);
    EXPECT_EQ(seen->colorScheme, expected.colorScheme);
    EXPECT_EQ(seen->dynamicTypeSize, ui::DynamicTypeSize::medium);
    EXPECT_EQ(seen->layoutDirection, expected.layoutDirection);
    EXPECT_EQ(seen->displayScale, 1.0);
    EXPECT_EQ(seen->legibilityWeight, ui::LegibilityWeight::regular);
    EXPECT_EQ(seen->timeZone.identifier, "UTC");
    EXPECT_EQ(seen->calendar, pinnedCalendar());
    EXPECT_EQ(seen->calendar.locale.identifier, "en_US");
    EXPECT_TRUE(seen->hasClock);
  }
}

TEST_F(OracleHostConstruction, MeasuresAMissingViewportAndRetiresTheMeasuringSites) {
  const auto seen = std::make_shared<Seen>();
  OracleHost host(std::make_shared<EnvironmentReader>(seen, Size{5000, 300}), std::nullopt, 1,
                  SettlePolicy::skipAnimations, std::make_shared<QuorbelClock>(), std::nullopt, loop);
  EXPECT_EQ(host.hostSize(), (Size{4096, 300}));
  EXPECT_TRUE(host.wasClamped());
  EXPECT_EQ(host.state()->actionableProbes().count("measured-site"), 1u);  // the host's own state registered it again
}

TEST_F(OracleHostConstruction, TeardownRetiresTheSites) {
  std::shared_ptr<ScenarioState> state;
  {
    const auto hosted = host("toggle-layout");
    state = hosted->state();
    EXPECT_EQ(state->actionableProbes().count("advanced-toggle"), 1u);
  }
  EXPECT_THROW(state->toggle("advanced-toggle"), ProbeActionError);
}

TEST(ScenarioRegistryTest, ListsNamesInOrderAndResolvesTheFirstOfARepeatedName) {
  int made = 0;
  const auto entry = [&made](const std::string& name, double index) {
    return ScenarioEntry(Size{index, index}, [&made, name] {
      ++made;
      struct Named : QuorbelScenario {
        std::string text;
        std::string name() const override { return text; }
        ui::View body(ScenarioState&) const override { return ui::EmptyView(); }
      };
      auto scenario = std::make_shared<Named>();
      scenario->text = name;
      return scenario;
    });
  };
  const ScenarioRegistry empty({});
  EXPECT_TRUE(empty.names().empty());
  EXPECT_TRUE(empty.duplicateNames().empty());
  EXPECT_FALSE(empty.entry("b").has_value());

  std::vector<ScenarioEntry> entries;
  for (const char* name : {"b", "a", "b", "c", "a", "b", "Zed", "apple", "apple", "Zed"}) {
    entries.push_back(entry(name, static_cast<double>(entries.size())));
  }
  EXPECT_EQ(made, 10);
  const ScenarioRegistry registry(entries);
  EXPECT_EQ(registry.names(), (std::vector<std::string>{"b", "a", "b", "c", "a", "b", "Zed", "apple", "apple", "Zed"}));
  EXPECT_EQ(registry.duplicateNames(), (std::vector<std::string>{"Zed", "a", "apple", "b"}));
  EXPECT_EQ(registry.entry("b")->viewport(), (Size{0, 0}));
  EXPECT_EQ(registry.entry("a")->viewport(), (Size{1, 1}));
  EXPECT_FALSE(registry.entry("B").has_value());
  EXPECT_FALSE(registry.entry(" b").has_value());
  EXPECT_EQ(registry.entry("c")->expectations().name, "c");
  EXPECT_TRUE(registry.entry("c")->expectations().expectations.empty());
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::probe
