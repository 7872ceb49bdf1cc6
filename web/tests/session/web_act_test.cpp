#include "web/session/web_act.hpp"

#include <gtest/gtest.h>

#include "kernel/delta/tree_delta_json.hpp"
#include "kernel/lint/quorbel_json.hpp"
#include "platform/foundation/json_writer.hpp"
#include "web/session/web_standard_hooks.hpp"
#include "web/session/web_verify.hpp"
#include "web/snapshot/web_attribute_keys.hpp"
#include "web/tests/rules/web_nodes.hpp"
#include "web/tests/session/fake_session.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::failureText;
using testing::FakeBrowser;
using testing::FakeBrowserState;
using testing::FakeSender;
using testing::SentCommand;

// One row of a form, 30 pt below the previous one.
SemanticNode node(double backendID, Role role, int row, std::vector<SemanticNode> children = {}) {
  SemanticNode n;
  n.id = "web/" + std::to_string(static_cast<int>(backendID));
  n.role = role;
  n.frame = {10, 30.0 * row, 100, 20};
  n.attributes.insert_or_assign(std::string(keys::backendID), AttributeValue(backendID));
  n.attributes.insert_or_assign(std::string(keys::frame), AttributeValue("main"));
  n.children = std::move(children);
  return n;
}

// A form: a field (10), a password field (11), a field whose password flag
// is a string (12), a list whose only button is hidden (20 > 21), a region
// with a button two levels down (30 > 31 > 32), and a status line (33).
SemanticNode form(const std::string& statusText) {
  SemanticNode password = node(11, Role::Kind::textField, 2);
  password.attributes.insert_or_assign(std::string(keys::password), AttributeValue(true));
  SemanticNode stringFlag = node(12, Role::Kind::textField, 3);
  stringFlag.attributes.insert_or_assign(std::string(keys::password), AttributeValue("true"));
  SemanticNode hiddenButton = node(21, Role::Kind::button, 4);
  hiddenButton.isVisible = false;
  // The rules rightly see an empty list.
  SemanticNode emptyList = node(20, Role::Kind::list, 4, {hiddenButton});
  emptyList.attributes.insert_or_assign("quorbel.suppress", AttributeValue("*"));
  SemanticNode status = node(33, Role::Kind::text, 6);
  status.text = statusText;
  SemanticNode root =
      node(1, Role::Kind::container, 0,
           {node(10, Role::Kind::textField, 1), password, stringFlag, emptyList,
            node(30, Role::Kind::navigation, 5, {node(31, Role::Kind::list, 5, {node(32, Role::Kind::button, 5)})}),
            status});
  root.id = "web/root";
  root.frame = {0, 0, 800, 600};
  return root.withAssignedStructuralPaths("root");
}

// A session whose captures show the before tree once, then the after tree;
// its credentials know QUORBELUI_WEB_CRED_BILLING.
struct ActRig {
  FakeSender* sender = nullptr;
  std::shared_ptr<WebSession> session;
  std::vector<SemanticNode> captures;
  int captured = 0;

  ActRig(SemanticNode before, SemanticNode after) : captures{std::move(before), std::move(after)} {
    auto owned = std::make_unique<FakeSender>();
    sender = owned.get();
    WebSessionParts parts;
    parts.profile = "t";
    parts.browser = std::make_unique<FakeBrowser>(1, std::make_shared<FakeBrowserState>());
    parts.transport = std::move(owned);
    parts.pageSessionID = "PAGE";
    parts.credentials = std::make_unique<WebCredentials>(
        EnvironmentTable{{"QUORBELUI_WEB_CRED_BILLING", "s3cret-card"}}, "/nonexistent/.env.shared", std::nullopt);
    parts.viewport = Rect{0, 0, 800, 600};
    parts.currentURL = "http://a.test/";
    WebSessionHooks hooks = standardWebSessionHooks();
    hooks.timeoutScale = 0.03;
    hooks.captureTree = [this](WebSession& session, std::stop_token) {
      session.setFrameSessions({{"main", "PAGE"}});
      const SemanticNode& tree = captures[std::min<std::size_t>(captured++, captures.size() - 1)];
      return tree;
    };
    session = std::make_shared<WebSession>(std::move(parts), hooks);
  }
  std::vector<std::string> methods() const {
    std::vector<std::string> out;
    for (const SentCommand& command : sender->sent()) out.push_back(command.method);
    return out;
  }
};

TEST(Act, DeliversEachActionOnTheNodeResolvedInTheFirstCapture) {
  const std::string keyEvent = "Input.dispatchKeyEvent";
  const std::vector<std::string> typing{"DOM.focus", keyEvent, keyEvent, keyEvent, keyEvent, "Input.insertText"};
  struct Case {
    const char* name;
    WebAction action;
    std::string outcome;  // "passes" or the failure text
    std::vector<std::string> methods;
  };
  const std::vector<Case> cases{
      {"type into a field", TypeAction{"web/10", "abc"}, "passes", typing},
      {"type into a password field",
       TypeAction{"web/11", "abc"},
       "web operation unavailable: password fields require a credential reference",
       {}},
      {"type where the password flag is a string", TypeAction{"web/12", "abc"}, "passes", typing},
      {"a credential into a password field", CredentialAction{"web/11", "billing"}, "passes", typing},
      {"an unknown credential",
       CredentialAction{"web/11", "missing"},
       "credential reference could not be resolved",
       {}},
      {"a key at the focus", KeyAction{std::nullopt, "Enter", {}}, "passes", {keyEvent, keyEvent}},
      {"a key on a node by its path",
       KeyAction{"root/textField[0]", ".", {"shift"}},
       "passes",
       {"DOM.focus", keyEvent, keyEvent}},
      {"submit in a field", SubmitAction{"web/10"}, "passes", {"DOM.focus", keyEvent, keyEvent}},
      {"submit with only a hidden button",
       SubmitAction{"web/20"},
       "web operation unavailable: submit requires a button, editable field, or form with a button",
       {}},
      {"submit clicks the visible button inside",
       SubmitAction{"web/30"},
       "web operation unavailable: target has no clickable geometry",
       {"DOM.scrollIntoViewIfNeeded", "DOM.getContentQuads"}},
      {"the root",
       ClickAction{"web/root"},
       "web operation unavailable: target is missing, hidden, or disabled; render again",
       {}},
  };
  for (const Case& c : cases) {
    ActRig rig(form("Draft"), form("Sent"));
    EXPECT_EQ(failureText([&] { act(*rig.session, c.action, std::nullopt, {}); }), c.outcome) << c.name;
    EXPECT_EQ(rig.methods(), c.methods) << c.name;
  }

  ActRig submit(form("Draft"), form("Sent"));
  failureText([&] { act(*submit.session, SubmitAction{"web/30"}, std::nullopt, {}); });
  EXPECT_EQ(submit.sender->sent().at(0).params.at("backendNodeId"), CDPValue(std::int64_t{32}));

  ActRig credential(form("Draft"), form("Sent"));
  act(*credential.session, CredentialAction{"web/11", "billing"}, std::nullopt, {});
  EXPECT_EQ(credential.sender->sent().back().params.at("text"), CDPValue("s3cret-card"));
  EXPECT_EQ(credential.session->secrets(), std::vector<std::string>{"s3cret-card"});
}

TEST(Act, JudgesTheOutcomeAndCarriesTheDeltaFromTheTreeBefore) {
  struct Case {
    const char* name;
    std::optional<std::string> expected;
    std::string before;
    std::string lastRule;  // "" when the judgement adds nothing
    Quorbel::Status status;
  };
  const std::vector<Case> cases{
      {"nothing asserted", std::nullopt, "Draft", "web-outcome-unasserted", Quorbel::Status::fail},
      {"the text was there before", "Sent", "Sent", "web-expectation-preheld", Quorbel::Status::pass},
      {"the text appears", "Sent", "Draft", "", Quorbel::Status::pass},
      {"the text never appears", "Filed", "Draft", "web-expectation", Quorbel::Status::fail},
  };
  for (const Case& c : cases) {
    ActRig rig(form(c.before), form("Sent"));
    const Quorbel quorbel = act(*rig.session, KeyAction{std::nullopt, "Enter", {}}, c.expected, {});
    EXPECT_EQ(quorbel.scenario, "web/t") << c.name;
    EXPECT_EQ(quorbel.status, c.status) << c.name;
    if (c.lastRule.empty()) {
      EXPECT_TRUE(quorbel.findings.empty()) << c.name;
    } else {
      ASSERT_FALSE(quorbel.findings.empty()) << c.name;
      EXPECT_EQ(quorbel.findings.back().rule, c.lastRule) << c.name;
      EXPECT_EQ(quorbel.findings.back().nodeID, "web/root") << c.name;
    }
    ASSERT_TRUE(quorbel.delta.has_value()) << c.name;
    EXPECT_EQ(quorbel.delta->isEmpty(), c.before == "Sent") << c.name;
    EXPECT_EQ(quorbel.tree, form("Sent")) << c.name;
  }
}

// A page whose notice (backend 41), laid out of the flow after a paragraph (backend 40), paints over its text.
SemanticNode coveredParagraph() {
  using testing::element;
  using testing::measuredText;
  using testing::withAttributes;
  auto withBackend = [](SemanticNode node, double backendID) {
    return withAttributes(std::move(node), {{std::string(keys::backendID), backendID}});
  };
  SemanticNode paragraph = withBackend(
      element("", Role::Kind::container, {10, 100, 300, 40}, 2, "p", {measuredText("", {10, 110, 200, 20})}), 40);
  SemanticNode panel = withBackend(withAttributes(element("", Role::Kind::container, {10, 100, 300, 40}, 2, "div",
                                                          {measuredText("", {230, 100, 60, 20})}),
                                                  {{"web.position", "absolute"}, {"color.background", "#ffffff"}}),
                                   41);
  return testing::page(
      {element("", Role::Kind::container, {0, 0, 800, 600}, 1, "body", {std::move(paragraph), std::move(panel)})},
      {0, 0, 800, 600});
}

TEST(Act, ConfirmsACoverByTheBrowsersHitTestAsVerifyDoes) {
  ActRig rig(coveredParagraph(), coveredParagraph());
  rig.sender->on("DOM.getNodeForLocation", [](const SentCommand&, std::stop_token) {
    return CDPValue::Object{{"backendNodeId", 41}, {"frameId", "main"}};
  });
  const Quorbel acted = act(*rig.session, KeyAction{std::nullopt, "Tab", {}}, std::nullopt, {});
  const Quorbel verified = verify(*rig.session, std::nullopt, {});
  for (const Quorbel* quorbel : {&acted, &verified}) {
    std::string overlaps;
    for (const Finding& finding : quorbel->findings)
      if (finding.rule == "sibling-overlap")
        overlaps += std::string(Finding::text(finding.severity)) + " " + finding.message + "\n";
    EXPECT_EQ(overlaps,
              "error 'root/container[0]/container[1]' overlaps sibling 'root/container[0]/container[0]' by 300.0 x "
              "40.0 pt\n");
  }
}

TEST(Act, ComparesWithTheTreeBeforeCleanedOfWhatWasTyped) {
  SemanticNode after = form("Echo [REDACTED]");
  ActRig rig(form("Echo hunter2"), after);
  const Quorbel quorbel = act(*rig.session, TypeAction{"web/10", "hunter2"}, "Echo", {});
  ASSERT_TRUE(quorbel.delta.has_value());
  EXPECT_TRUE(quorbel.delta->isEmpty());
  foundation::JsonWriter out;
  writeJson(out, *quorbel.delta);
  EXPECT_EQ(out.take().find("hunter2"), std::string::npos);
}

TEST(VerifyAndAct, ExpectTypedTextAsTheRedactedTreeShowsIt) {
  // The page echoes the typed name; captures show it redacted.
  struct Case {
    const char* name;
    std::string before;
    std::string lastRule;  // "" when the judgement adds nothing
  };
  const std::vector<Case> cases{
      {"the text appears", "Draft", ""},
      {"the text was there before the typing", "Saved Ada", "web-expectation-preheld"},
  };
  for (const Case& c : cases) {
    ActRig rig(form(c.before), form("Saved [REDACTED]"));
    const Quorbel typed = act(*rig.session, TypeAction{"web/10", "Ada"}, "Saved Ada", {});
    EXPECT_EQ(rig.captured, 2) << c.name << ": the text showed at once";
    EXPECT_EQ(typed.status, Quorbel::Status::pass) << c.name;
    EXPECT_EQ(typed.findings.empty() ? "" : typed.findings.back().rule, c.lastRule) << c.name;
    const Quorbel verified = verify(*rig.session, "Saved Ada", {});
    EXPECT_EQ(verified.status, Quorbel::Status::pass) << c.name;
    EXPECT_EQ(rig.captured, 3) << c.name;
    const std::string reported = foundation::jsonText(typed) + foundation::jsonText(verified);
    EXPECT_EQ(reported.find("Ada"), std::string::npos) << c.name << ": " << reported;
  }
}

TEST(VerifyAndAct, CheckTheExpectedTextBeforeTheSessionState) {
  const std::string tooLong(4097, 'x');
  ActRig rig(form("Draft"), form("Sent"));
  const std::string badText = "web operation unavailable: expected text must be nonempty and at most 4096 bytes";
  EXPECT_EQ(failureText([&] { verify(*rig.session, tooLong, {}); }), badText);
  EXPECT_EQ(failureText([&] { act(*rig.session, ClickAction{"web/10"}, " \n", {}); }), badText);
  EXPECT_EQ(rig.captured, 0);
  rig.session->close();
  EXPECT_EQ(failureText([&] { verify(*rig.session, tooLong, {}); }), badText);
  EXPECT_EQ(failureText([&] { verify(*rig.session, "Sent", {}); }), "web operation unavailable: session is closed");
}

TEST(Verify, WaitsForTheExpectedTextAndJudgesTheLatestCapture) {
  ActRig rig(form("Draft"), form("Sent"));
  const Quorbel quorbel = verify(*rig.session, "Sent", {});
  EXPECT_EQ(rig.captured, 2);
  EXPECT_EQ(quorbel.status, Quorbel::Status::pass);
  EXPECT_EQ(quorbel.tree, form("Sent"));
  EXPECT_FALSE(quorbel.delta.has_value());
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
