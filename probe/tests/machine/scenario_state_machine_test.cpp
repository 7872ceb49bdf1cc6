#include "probe/machine/scenario_state_machine.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace quorbelui::probe {
namespace {
namespace QUORBELUI_TEST_UNIT {

using ValidationError = ScenarioStateMachine::ValidationError;
using PathError = ScenarioStateMachine::PathError;

MachineState state(const std::string& name) { return MachineState(name, {Expectation(name + "-probe").visible()}); }
MachineState emptyState(const std::string& name) { return MachineState(name, {}); }
Transition tap(const std::string& from, const std::string& probe, const std::string& to) {
  return Transition(from, ProbeAction::tap(probe), to);
}

std::vector<std::string> labels(const std::vector<Transition>& transitions) {
  std::vector<std::string> result;
  for (const Transition& transition : transitions) result.push_back(transition.label());
  return result;
}

TEST(ScenarioStateMachine, RefusesAnInconsistentMachineWithTheFirstFailingCheck) {
  const struct {
    const char* what;
    std::string initial;
    std::vector<MachineState> states;
    std::vector<Transition> transitions;
    ValidationError::Case expected;
    std::string description;
  } cases[] = {
      {"no states, whatever else is wrong",
       "nowhere",
       {},
       {tap("a", "x", "b")},
       ValidationError::Case::empty,
       "a state machine needs at least one state"},
      {"a repeated name before its emptiness",
       "idle",
       {state("idle"), emptyState("idle")},
       {},
       ValidationError::Case::duplicateState,
       "duplicate state 'idle'"},
      {"an empty first state before a later duplicate",
       "idle",
       {emptyState("idle"), state("done"), state("done")},
       {},
       ValidationError::Case::stateHasNoExpectations,
       "state 'idle' has no expectations, so arriving in it would assert nothing"},
      {"composed and decomposed spellings are one state",
       "caf\xC3\xA9",
       {state("caf\xC3\xA9"), state("cafe\xCC\x81")},
       {},
       ValidationError::Case::duplicateState,
       "duplicate state 'cafe\xCC\x81'"},
      {"the initial name before broken transitions",
       "start",
       {state("idle")},
       {tap("idle", "x", "gone")},
       ValidationError::Case::unknownInitialState,
       "initial state 'start' is not defined"},
      {"an undefined target",
       "idle",
       {state("idle")},
       {tap("idle", "login", "done")},
       ValidationError::Case::unknownTransitionState,
       "transition idle --tap(login)--> done names undefined state 'done'"},
      {"the source named when both ends are undefined",
       "idle",
       {state("idle")},
       {tap("away", "login", "done")},
       ValidationError::Case::unknownTransitionState,
       "transition away --tap(login)--> done names undefined state 'away'"},
      {"two taps on one probe out of one state, whatever the targets",
       "idle",
       {state("idle"), state("loading"), state("done")},
       {tap("idle", "login", "loading"), tap("loading", "login", "done"), tap("idle", "login", "done")},
       ValidationError::Case::ambiguousTransition,
       "two transitions leave 'idle' on tap(login)"},
      {"two custom actions on one probe",
       "idle",
       {state("idle"), state("done")},
       {Transition("idle", ProbeAction::custom("reset", [](ScenarioState&) {}), "done"),
        Transition("idle", ProbeAction::custom("reset", [](ScenarioState&) {}), "idle")},
       ValidationError::Case::ambiguousTransition,
       "two transitions leave 'idle' on custom(reset)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      ScenarioStateMachine(c.initial, c.states, c.transitions);
      ADD_FAILURE() << "accepted";
    } catch (const ValidationError& error) {
      EXPECT_EQ(error.errorCase(), c.expected);
      EXPECT_EQ(error.description(), c.description);
    }
  }
}

TEST(ScenarioStateMachine, AcceptsDistinctActionsOutOfOneStateAndSelfLoops) {
  const ScenarioStateMachine machine(
      "idle", {state("idle"), state("loading")},
      {Transition("idle", ProbeAction::setText("email", "a"), "loading"),
       Transition("idle", ProbeAction::setText("email", "b"), "loading"), tap("idle", "login", "loading"),
       tap("idle", "cancel", "idle"), tap("loading", "login", "idle")});
  EXPECT_EQ(machine.transitions().size(), 5u);
  EXPECT_EQ(machine.initial(), "idle");
  ASSERT_TRUE(machine.transition("idle", "loading"));
  EXPECT_EQ(machine.transition("idle", "loading")->label(), "idle --setText(email, \"a\")--> loading");
  EXPECT_FALSE(machine.transition("loading", "loading"));
  EXPECT_EQ(labels(machine.resolve({"idle", "idle", "loading", "idle"})),
            (std::vector<std::string>{"idle --tap(cancel)--> idle", "idle --setText(email, \"a\")--> loading",
                                      "loading --tap(login)--> idle"}));
}

TEST(ScenarioStateMachine, ResolvesOnlyAdjacentStatesFromTheInitialOne) {
  const ScenarioStateMachine machine("idle", {state("idle"), state("loading"), state("done")},
                                     {tap("idle", "login", "loading"), tap("done", "back", "idle")});
  const struct {
    std::vector<std::string> path;
    std::size_t transitions;
    std::optional<PathError> error;
  } cases[] = {
      {{}, 0, std::nullopt},
      {{"idle"}, 0, std::nullopt},
      {{"idle", "loading"}, 1, std::nullopt},
      {{"loading"}, 0, PathError::doesNotStartAtInitial("loading", "idle")},
      {{"done", "idle"}, 0, PathError::doesNotStartAtInitial("done", "idle")},
      {{"idle", "loading", "done"}, 0, PathError::noTransition("loading", "done")},
      {{"idle", "done"}, 0, PathError::noTransition("idle", "done")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.path));
    try {
      EXPECT_EQ(machine.resolve(c.path).size(), c.transitions);
      EXPECT_FALSE(c.error) << "resolved";
    } catch (const PathError& error) {
      ASSERT_TRUE(c.error) << error.what();
      EXPECT_EQ(error, *c.error);
    }
  }
}

TEST(ScenarioStateMachine, PathErrorsSayWhatIsWrong) {
  const struct {
    PathError error;
    PathError::Case expected;
    const char* description;
  } cases[] = {
      {PathError::doesNotStartAtInitial("done", "idle"), PathError::Case::doesNotStartAtInitial,
       "path starts at 'done' but the machine's initial state is 'idle'"},
      {PathError::noTransition("loading", "done"), PathError::Case::noTransition,
       "no transition from 'loading' to 'done'"},
      {PathError::unresolvableState("ghost"), PathError::Case::unresolvableState,
       "state 'ghost' is named by the graph but has no definition"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.error.errorCase(), c.expected);
    EXPECT_EQ(c.error.description(), c.description);
  }
  EXPECT_FALSE(PathError::noTransition("a", "b") == PathError::noTransition("a", "c"));
}

TEST(ScenarioStateMachine, ReachabilityFollowsTransitionsThroughCycles) {
  // idle -> loading -> done -> idle is a cycle; orphan leads to stranded, which nothing else reaches.
  const ScenarioStateMachine machine(
      "idle", {state("stranded"), state("idle"), state("zeta"), state("loading"), state("orphan"), state("done")},
      {tap("idle", "login", "loading"), tap("loading", "wait", "done"), tap("done", "back", "idle"),
       tap("done", "again", "done"), tap("orphan", "go", "stranded"), tap("zeta", "go", "idle")});
  EXPECT_EQ(machine.reachableStates(), (std::set<std::string>{"done", "idle", "loading"}));
  EXPECT_EQ(machine.unreachableStates(), (std::vector<std::string>{"orphan", "stranded", "zeta"}));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::probe
