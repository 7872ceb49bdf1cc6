#include <gtest/gtest.h>

#include "probe/scenario/probe_action.hpp"
#include "probe/scenario/probe_action_error.hpp"
#include "probe/scenario/scenario_state.hpp"

namespace quorbelui::probe {
namespace {
namespace QUORBELUI_TEST_UNIT {

TEST(ProbeAction, DescribesItselfWithItsIdAndPayloadUnescaped) {
  const struct {
    ProbeAction action;
    const char* description;
  } cases[] = {
      {ProbeAction::tap("save"), "tap(save)"},
      {ProbeAction::setText("email", "hello"), "setText(email, \"hello\")"},
      {ProbeAction::setText("note", "say \"hi\")"), "setText(note, \"say \"hi\")\")"},
      {ProbeAction::toggle("dark"), "toggle(dark)"},
      {ProbeAction::setSlider("volume", 3.0), "setSlider(volume, 3.0)"},
      {ProbeAction::setSlider("volume", 0.75), "setSlider(volume, 0.75)"},
      {ProbeAction::setSlider("volume", -0.25), "setSlider(volume, -0.25)"},
      {ProbeAction::setSlider("volume", 42), "setSlider(volume, 42.0)"},
      {ProbeAction::custom("reset", [](ScenarioState&) {}), "custom(reset)"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.action.description(), c.description);
  EXPECT_EQ(ProbeAction::setText("email", "x").probeID(), "email");
}

TEST(ProbeAction, CustomStepsRunOnceWithTheState) {
  auto state = ScenarioState::create();
  int runs = 0;
  ScenarioState* seen = nullptr;
  ProbeAction::custom("reset", [&](ScenarioState& s) {
    ++runs;
    seen = &s;
  }).apply(*state);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(seen, state.get());
}

TEST(ProbeActionError, TextsAndEquality) {
  EXPECT_STREQ(ProbeActionError::unknownProbe("save").what(), "no action binding registered for probe id 'save'");
  EXPECT_STREQ(ProbeActionError::typeMismatch("dark", "bool").what(), "probe id 'dark' has no bool binding");
  EXPECT_EQ(ProbeActionError::typeMismatch("name", "string").errorCase(), ProbeActionError::Case::typeMismatch);
  EXPECT_EQ(ProbeActionError::typeMismatch("name", "string").expected(), "string");
  EXPECT_EQ(ProbeActionError::unknownProbe("a"), ProbeActionError::unknownProbe("a"));
  EXPECT_FALSE(ProbeActionError::unknownProbe("a") == ProbeActionError::unknownProbe("b"));
  EXPECT_FALSE(ProbeActionError::unknownProbe("a") == ProbeActionError::typeMismatch("a", "bool"));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::probe
