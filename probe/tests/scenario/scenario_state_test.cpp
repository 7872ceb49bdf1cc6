#include <gtest/gtest.h>

#include "probe/scenario/probe_action.hpp"
#include "probe/scenario/probe_action_error.hpp"
#include "probe/scenario/scenario_state.hpp"

namespace quorbelui::probe {
namespace {
namespace QUORBELUI_TEST_UNIT {

using Token = ScenarioState::SiteToken;
using Verbs = std::map<std::string, std::vector<std::string>>;

// Counts the state's announcements.
struct Announcements {
  explicit Announcements(ScenarioState& state) : subscription(state.onWillChange([this] { ++count; })) {}
  int count = 0;
  platform::ui::Subscription subscription;
};

std::optional<ProbeActionError> failure(const std::function<void()>& action) {
  try {
    action();
  } catch (const ProbeActionError& error) {
    return error;
  }
  return std::nullopt;
}

TEST(ScenarioState, CellsAreSharedPerIdAndTypeAndOutliveTheirState) {
  auto state = ScenarioState::create();
  auto first = state->boolBinding("dark", true);
  auto second = state->boolBinding("dark", false);
  EXPECT_TRUE(second.get());
  second.set(false);
  EXPECT_FALSE(first.get());
  auto text = state->stringBinding("dark", "x");
  text.set("y");
  EXPECT_FALSE(first.get());
  EXPECT_EQ(state->stringBinding("dark").get(), "y");

  state.reset();
  first.set(true);
  EXPECT_TRUE(second.get());
}

TEST(ScenarioState, AnnouncesOncePerWriteAndOncePerAction) {
  auto state = ScenarioState::create();
  auto flag = state->boolBinding("flag");
  auto name = state->stringBinding("name");
  Announcements heard(*state);
  bool valueSeen = true;
  auto peek = state->onWillChange([&] { valueSeen = flag.get(); });

  flag.set(true);
  EXPECT_EQ(heard.count, 1);
  EXPECT_FALSE(valueSeen);  // heard before the change
  flag.set(true);
  name.set("a");
  EXPECT_EQ(heard.count, 3);

  state->registerTap("burst", [&] {
    flag.set(false);
    name.set("b");
    name.set("c");
    ProbeAction::setText("name", "d").apply(*state);  // nested: none of its own
  });
  ProbeAction::tap("burst").apply(*state);
  EXPECT_EQ(heard.count, 4);
  EXPECT_EQ(name.get(), "d");

  EXPECT_TRUE(failure([&] { state->toggle("name"); }));
  EXPECT_TRUE(failure([&] { state->tap("nobody"); }));
  EXPECT_EQ(heard.count, 4);
  // A failed action leaves writes announcing as before.
  flag.set(true);
  EXPECT_EQ(heard.count, 5);
}

TEST(ScenarioState, ResolvesSitesThenManualActionsThenCells) {
  auto state = ScenarioState::create();
  state->boolBinding("dark");
  state->stringBinding("email");
  state->doubleBinding("volume", 0.5);
  state->registerTap("save", [] {});
  state->boolBinding("save");
  EXPECT_EQ(state->actionableProbes(),
            (Verbs{{"dark", {"tap", "toggle"}}, {"email", {"setText"}}, {"save", {"tap"}}, {"volume", {"setSlider"}}}));

  const struct {
    const char* title;
    ProbeAction action;
    std::optional<ProbeActionError> error;
  } cases[] = {
      {"tap flips a bool cell", ProbeAction::tap("dark"), std::nullopt},
      {"toggle flips it back", ProbeAction::toggle("dark"), std::nullopt},
      {"setText on a bool cell", ProbeAction::setText("dark", "x"), ProbeActionError::typeMismatch("dark", "string")},
      {"tap on a string cell is unknown", ProbeAction::tap("email"), ProbeActionError::unknownProbe("email")},
      {"setText on a string cell", ProbeAction::setText("email", "a@b"), std::nullopt},
      {"setSlider on a double cell", ProbeAction::setSlider("volume", 0.75), std::nullopt},
      {"toggle on a string cell", ProbeAction::toggle("email"), ProbeActionError::typeMismatch("email", "bool")},
      {"setSlider on a string cell", ProbeAction::setSlider("email", 1),
       ProbeActionError::typeMismatch("email", "double")},
      {"the manual tap hides the bool cell", ProbeAction::toggle("save"),
       ProbeActionError::typeMismatch("save", "bool")},
      {"an unknown id", ProbeAction::setSlider("nobody", 1), ProbeActionError::unknownProbe("nobody")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(failure([&] { c.action.apply(*state); }), c.error);
  }
  EXPECT_FALSE(state->boolBinding("dark").get());
  EXPECT_EQ(state->stringBinding("email").get(), "a@b");

  // Canonically equal ids name one cell.
  state->boolBinding("cafe\u0301");
  ProbeAction::toggle("caf\u00e9").apply(*state);
  EXPECT_TRUE(state->boolBinding("cafe\u0301").get());
  EXPECT_EQ(state->doubleBinding("volume").get(), 0.75);
}

class SiteTest : public ::testing::Test {
 protected:
  std::shared_ptr<ScenarioState> state = ScenarioState::create();
  bool siteValue = false;
  ProbeSiteAction siteAction = ProbeSiteAction::boolean(
      platform::ui::Binding<bool>([this] { return siteValue; }, [this](bool v) { siteValue = v; }));

  std::shared_ptr<Token> admitted(const std::string& id) {
    auto token = std::make_shared<Token>();
    state->admitSite(id, token, siteAction);
    state->reconcileSites({{id, {token}}});
    return token;
  }
  bool actionable(const std::string& id) const { return state->actionableProbes().count(id) != 0; }
};

TEST_F(SiteTest, AnAdmittedSiteActsThroughTheViewsBindingAndHidesManualActions) {
  state->registerTap("dark", [] { FAIL() << "the site should win"; });
  auto token = admitted("dark");
  EXPECT_EQ(state->actionableProbes(), (Verbs{{"dark", {"tap", "toggle"}}}));
  ProbeAction::toggle("dark").apply(*state);
  EXPECT_TRUE(siteValue);
  EXPECT_EQ(token->owner().lock(), state);
  EXPECT_EQ(token->id(), "dark");

  // Re-admission on re-render keeps the token and refreshes its action.
  state->admitSite("dark", token, ProbeSiteAction::tap([this] { siteValue = false; }));
  state->reconcileSites({{"dark", {token}}});
  ProbeAction::tap("dark").apply(*state);
  EXPECT_FALSE(siteValue);
  EXPECT_FALSE(token->isRetired());
}

TEST_F(SiteTest, TokenSequences) {
  {
    SCOPED_TRACE("two sites on one id: neither counts, and the id hides its cell");
    state->boolBinding("pair");
    auto a = std::make_shared<Token>();
    auto b = std::make_shared<Token>();
    state->admitSite("pair", a, siteAction);
    state->admitSite("pair", b, siteAction);
    EXPECT_TRUE(a->isRetired());  // a pending token displaced by a newer one
    state->reconcileSites({{"pair", {a, b}}});
    EXPECT_FALSE(actionable("pair"));
    EXPECT_EQ(failure([&] { state->toggle("pair"); }), ProbeActionError::unknownProbe("pair"));
  }
  {
    SCOPED_TRACE("an admitted token no longer reported is retired, for good");
    auto token = admitted("gone");
    state->reconcileSites({});
    EXPECT_TRUE(token->isRetired());
    EXPECT_FALSE(token->hasAction());
    EXPECT_FALSE(actionable("gone"));
    state->admitSite("gone", token, siteAction);
    state->reconcileSites({{"gone", {token}}});
    EXPECT_FALSE(actionable("gone"));
    // A new view with a new token gets the site back.
    admitted("gone");
    EXPECT_TRUE(actionable("gone"));
  }
  {
    SCOPED_TRACE("an id reported with retired tokens only keeps its site");
    auto live = admitted("kept");
    auto dead = std::make_shared<Token>();
    state->admitSite("kept", dead, siteAction);
    state->admitSite("kept", std::make_shared<Token>(), siteAction);  // retires `dead`
    ASSERT_TRUE(dead->isRetired());
    state->reconcileSites({{"kept", {dead}}});
    EXPECT_FALSE(live->isRetired());
    EXPECT_TRUE(actionable("kept"));
  }
  {
    SCOPED_TRACE("a token of another live state, or of another id, is ignored");
    auto other = ScenarioState::create();
    auto foreign = std::make_shared<Token>();
    other->admitSite("x", foreign, siteAction);
    state->admitSite("x", foreign, siteAction);
    state->reconcileSites({{"x", {foreign}}});
    EXPECT_FALSE(actionable("x"));
    auto named = admitted("first");
    state->admitSite("second", named, siteAction);
    state->reconcileSites({{"first", {named}}, {"second", {named}}});
    EXPECT_FALSE(actionable("second"));
    EXPECT_TRUE(actionable("first"));
  }
  {
    SCOPED_TRACE("a token whose state is gone is adopted by the next");
    auto token = std::make_shared<Token>();
    {
      auto gone = ScenarioState::create();
      gone->admitSite("adopt", token, siteAction);
    }
    state->admitSite("adopt", token, siteAction);
    state->reconcileSites({{"adopt", {token}}});
    EXPECT_TRUE(actionable("adopt"));
  }
  {
    SCOPED_TRACE("retireSites ends every action, cells and manual ones included");
    auto token = admitted("site");
    state->registerTap("manual", [] {});
    state->boolBinding("cell");
    state->retireSites();
    EXPECT_TRUE(token->isRetired());
    EXPECT_TRUE(state->actionableProbes().empty());
    for (const char* id : {"site", "manual", "cell"})
      EXPECT_EQ(failure([&] { state->tap(id); }), ProbeActionError::unknownProbe(id));
    auto late = std::make_shared<Token>();
    state->admitSite("late", late, siteAction);
    state->reconcileSites({{"late", {late}}});
    EXPECT_TRUE(state->actionableProbes().empty());
    EXPECT_FALSE(late->owner().lock());
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::probe
