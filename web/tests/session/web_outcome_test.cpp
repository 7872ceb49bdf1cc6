#include "web/session/web_outcome.hpp"

#include <gtest/gtest.h>

#include "web/rules/web_lint.hpp"
#include "web/session/web_standard_hooks.hpp"
#include "web/snapshot/web_attribute_keys.hpp"
#include "web/tests/session/fake_session.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::failureText;
using testing::FakeSessionRig;
using testing::makeFakeSession;
using testing::SentCommand;

SemanticNode element(double backendID, std::string frame, Rect box, std::vector<SemanticNode> children = {}) {
  SemanticNode node;
  node.id = "web/" + frame + "/" + std::to_string(static_cast<int>(backendID));
  node.role = Role::Kind::button;
  node.frame = box;
  node.attributes.insert_or_assign(std::string(keys::backendID), AttributeValue(backendID));
  node.attributes.insert_or_assign(std::string(keys::frame), AttributeValue(std::move(frame)));
  node.children = std::move(children);
  return node;
}

// A page scrolled 500 px down: a button (2) holding a label (3), an overlay
// (4), and a frame owner (5) whose out-of-process document (6, frame F)
// holds a link (7).
SemanticNode page() {
  SemanticNode root = element(1, "main", {0, 0, 800, 600},
                              {element(2, "main", {10, 10, 100, 40}, {element(3, "main", {20, 20, 20, 10})}),
                               element(4, "main", {0, 0, 800, 60}),
                               element(5, "main", {0, 100, 400, 300},
                                       {element(6, "F", {0, 100, 400, 300}, {element(7, "F", {10, 110, 50, 20})})})});
  root.id = "web/root";
  root.attributes.insert_or_assign(std::string(keys::inputScrollX), AttributeValue(0.0));
  root.attributes.insert_or_assign(std::string(keys::inputScrollY), AttributeValue(500.0));
  return root.withAssignedStructuralPaths("root");
}

CDPValue::Object hit(CDPValue backendNodeId, std::optional<std::string> frameID) {
  CDPValue::Object result{{"backendNodeId", std::move(backendNodeId)}};
  if (frameID) result.insert_or_assign("frameId", *frameID);
  return result;
}

TEST(HitOcclusion, JudgesTheElementAtTheCentreByBackendAndFrame) {
  const SemanticNode tree = page();
  const SemanticNode& button = tree.children[0];
  const SemanticNode& link = tree.children[2].children[0].children[0];
  struct Case {
    const char* name;
    const SemanticNode& candidate;
    CDPValue::Object hit;
    std::optional<bool> occluded;
  };
  const std::vector<Case> cases{
      {"the label inside the button", button, hit(3, "main"), false},
      {"the button itself, as a number", button, hit(2.0, "main"), false},
      {"the overlay", button, hit(4, "main"), true},
      {"the button's parent in its own document", button, hit(1, "main"), true},
      {"the button's number in another frame", button, hit(2, "F"), true},
      {"an element outside the capture", button, hit(99, "main"), true},
      {"no frame", button, hit(4, std::nullopt), std::nullopt},
      {"no element", button, {{"frameId", "main"}}, std::nullopt},
      {"an element of another type", button, hit("4", "main"), std::nullopt},
      {"the link itself", link, hit(7, "F"), false},
      {"the owner of the link's frame", link, hit(5, "main"), std::nullopt},
      {"the overlay over the link", link, hit(4, "main"), true},
  };
  for (const Case& c : cases) EXPECT_EQ(hitOcclusion(tree, c.candidate, c.hit), c.occluded) << c.name;
}

TEST(CoverAnswer, NamesTheCoveringOrTheCoveredElementTheInnerOneFirst) {
  const SemanticNode tree = page();
  const SemanticNode& button = tree.children[0];
  const SemanticNode& overlay = tree.children[1];
  const SemanticNode& owner = tree.children[2];
  const SemanticNode& link = owner.children[0].children[0];
  struct Case {
    const char* name;
    const SemanticNode& covered;
    const SemanticNode& covering;
    CDPValue::Object hit;
    std::optional<bool> covers;
  };
  const std::vector<Case> cases{
      {"the overlay over the button", button, overlay, hit(4, "main"), true},
      {"the button's own label", button, overlay, hit(3, "main"), false},
      {"an element of neither", button, overlay, hit(99, "main"), std::nullopt},
      {"no element", button, overlay, {{"frameId", "main"}}, std::nullopt},
      {"the link inside the element laid over it", link, owner, hit(7, "F"), false},
      {"the holder itself over the link", link, owner, hit(5, "main"), true},
  };
  for (const Case& c : cases) EXPECT_EQ(coverAnswer(c.covered, c.covering, c.hit), c.covers) << c.name;
}

struct ProbeRig {
  FakeSessionRig rig;
  std::shared_ptr<WebSession> session;
  ProbeRig() {
    WebSessionHooks hooks = standardWebSessionHooks();
    hooks.timeoutScale = 1;
    session = makeFakeSession(rig, "t", 1, "http://a.test/", hooks);
  }
};

TEST(ProbeHitTests, ProbesTheScrolledCentresOfTheNamedNodesAndRecordsWhatTheyHit) {
  ProbeRig probe;
  const SemanticNode tree = page();
  // The overlay covers the button's centre but not its label's; the link's
  // owner answers for the link.
  probe.rig.sender->on("DOM.getNodeForLocation", [](const SentCommand& command, std::stop_token) {
    const std::int64_t y = *command.params.at("y").get<std::int64_t>();
    return y == 530 ? hit(4, "main") : y == 525 ? hit(3, "main") : hit(5, "main");
  });
  const SemanticNode annotated = probeHitTests(*probe.session, tree, {"web/main/2", "web/F/7", "web/main/3"}, {});

  const std::vector<SentCommand> sent = probe.rig.sender->sent();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].params, (CDPValue::Object{{"x", 60}, {"y", 530}, {"includeUserAgentShadowDOM", false}}));
  EXPECT_EQ(sent[0].sessionID, "PAGE");
  EXPECT_EQ(sent[1].params.at("y"), CDPValue(std::int64_t{525}));
  EXPECT_EQ(sent[2].params, (CDPValue::Object{{"x", 35}, {"y", 620}, {"includeUserAgentShadowDOM", false}}));

  const auto flags = [](const SemanticNode& node) {
    const AttributeValue* measured = node.attribute(keys::hitTestMeasured);
    const AttributeValue* occluded = node.attribute(keys::hitTestOccluded);
    return (measured ? measured->description() : "-") + "/" + (occluded ? occluded->description() : "-");
  };
  EXPECT_EQ(flags(annotated.children[0]), "true/true");
  EXPECT_EQ(flags(annotated.children[0].children[0]), "true/false");
  EXPECT_EQ(flags(annotated.children[2].children[0].children[0]), "-/-");
  EXPECT_EQ(flags(annotated.children[1]), "-/-");
  SemanticNode stripped = annotated;
  for (SemanticNode* node : {&stripped.children[0], &stripped.children[0].children[0]}) {
    node->attributes.erase(std::string(keys::hitTestMeasured));
    node->attributes.erase(std::string(keys::hitTestOccluded));
  }
  EXPECT_EQ(stripped, tree);
}

TEST(ProbeHitTests, SkipsNodesItCannotProbeAndStopsAfterTwentyFourCommands) {
  ProbeRig probe;
  SemanticNode root = element(1, "main", {0, 0, 800, 600});
  root.attributes.insert_or_assign(std::string(keys::inputScrollX), AttributeValue(0.0));
  root.attributes.insert_or_assign(std::string(keys::inputScrollY), AttributeValue(0.0));
  std::set<std::string> named;
  const auto add = [&](SemanticNode node) {
    named.insert(node.id);
    root.children.push_back(std::move(node));
  };
  SemanticNode hidden = element(900, "main", {0, 0, 10, 10});
  hidden.isVisible = false;
  add(hidden);
  add(element(901, "main", {0, 0, 0, 10}));
  SemanticNode anonymous = element(902, "main", {0, 0, 10, 10});
  anonymous.attributes.erase(std::string(keys::backendID));
  add(anonymous);
  add(element(903, "main", {795, 0, 10, 10}));  // centre at the viewport's width
  add(element(904, "main", {0, 595, 10, 10}));  // centre at the viewport's height
  add(element(905, "main", {-10, 0, 10, 10}));  // centre left of the viewport
  // A text: the page would name its element, which says nothing of the text.
  SemanticNode text = element(906, "main", {0, 0, 10, 10});
  text.role = Role::Kind::text;
  add(text);
  for (int i = 0; i < 30; ++i) add(element(10 + i, "main", {i * 20.0, 100, 10, 10}));
  const SemanticNode tree = root.withAssignedStructuralPaths("root");

  int calls = 0;
  probe.rig.sender->on("DOM.getNodeForLocation", [&](const SentCommand& command, std::stop_token) {
    if (++calls == 1) throw WebBrowserError::cdpError(-32000, "No node found");
    if (calls == 2) return CDPValue::Object{{"frameId", "main"}};
    const std::int64_t x = *command.params.at("x").get<std::int64_t>();
    return hit(10 + x / 20, "main");
  });
  const SemanticNode annotated = probeHitTests(*probe.session, tree, named, {});
  EXPECT_EQ(probe.rig.sender->count("DOM.getNodeForLocation"), kMaxHitTests);
  std::vector<std::string> measured;
  for (const SemanticNode* node : annotated.flattened())
    if (node->attribute(keys::hitTestMeasured)) measured.push_back(node->id);
  ASSERT_EQ(measured.size(), kMaxHitTests - 2);
  EXPECT_EQ(measured.front(), "web/main/12");
  EXPECT_EQ(measured.back(), "web/main/33");
}

TEST(CoverEvidence, ProbesEachPairUntilConfirmedWithinTheViewportAndTheCap) {
  ProbeRig probe;
  const SemanticNode tree = page();
  const std::string button = "root/button[0]";
  const std::string label = "root/button[0]/button[0]";
  const std::string overlay = "root/button[1]";
  std::vector<WebLint::CoverProbe> probes = {
      {"confirmed", button, overlay, {20, 20}},     // the overlay answers: confirmed
      {"confirmed", button, overlay, {30, 20}},     // not sent: the pair is confirmed
      {"dismissed", label, overlay, {25, 22}},      // the label answers
      {"outside", button, overlay, {20, 700}},      // below the viewport: not sent
      {"unknown", "root/none", overlay, {20, 20}},  // no such node: not sent
  };
  for (int i = 0; i < 30; ++i) probes.push_back({"many" + std::to_string(i), button, overlay, {50, 20}});
  probe.rig.sender->on("DOM.getNodeForLocation", [](const SentCommand& command, std::stop_token) {
    return *command.params.at("x").get<std::int64_t>() == 25 ? hit(3, "main") : hit(4, "main");
  });
  const WebLint::CoverEvidence evidence = coverEvidence(*probe.session, tree, probes, {});
  const std::vector<SentCommand> sent = probe.rig.sender->sent();
  ASSERT_EQ(sent.size(), kMaxCoverProbes);
  EXPECT_EQ(sent[0].params, (CDPValue::Object{{"x", 20}, {"y", 520}, {"includeUserAgentShadowDOM", false}}));
  EXPECT_EQ(sent[1].params.at("x"), CDPValue(std::int64_t{25}));
  EXPECT_EQ(evidence.at("confirmed"), true);
  EXPECT_EQ(evidence.at("dismissed"), false);
  EXPECT_FALSE(evidence.contains("outside"));
  EXPECT_FALSE(evidence.contains("unknown"));
  EXPECT_EQ(evidence.size(), kMaxCoverProbes);
}

TEST(AnnotateHitTests, SendsNothingWhenTheRulesLeaveNoPaintUnverified) {
  ProbeRig probe;
  const SemanticNode tree = page();
  EXPECT_TRUE(paintUnverifiedNodes(*probe.session, tree).empty());
  EXPECT_EQ(annotateHitTests(*probe.session, tree, {}), tree);
  EXPECT_TRUE(probe.rig.sender->sent().empty());
}

SemanticNode textNode(std::string text) {
  SemanticNode node;
  node.id = "web/9";
  node.role = Role::Kind::text;
  node.frame = {10, 10, 100, 20};
  node.text = std::move(text);
  return node;
}

// Captures that show "Saved" from the given capture on (0: never).
struct TextRig {
  FakeSessionRig rig;
  std::shared_ptr<WebSession> session;
  int captures = 0;
  int savedFrom = 0;
  std::function<void()> onCapture;
  explicit TextRig(double scale = 1) {
    WebSessionHooks hooks;
    hooks.timeoutScale = scale;
    hooks.captureTree = [this](WebSession&, std::stop_token) {
      ++captures;
      if (onCapture) onCapture();
      SemanticNode root;
      root.id = "web/root";
      root.children.push_back(textNode(savedFrom != 0 && captures >= savedFrom ? "Saved" : "Saving"));
      return root;
    };
    session = makeFakeSession(rig, "t", 1, "http://a.test/", hooks);
  }
};

TEST(CaptureAwaitingText, CapturesUntilTheTextShowsOrTheDeadlinePasses) {
  struct Case {
    const char* name;
    std::optional<std::string> expected;
    int savedFrom;
    int captures;
  };
  for (const Case& c : {Case{"no text", std::nullopt, 0, 1}, Case{"already there", "Saved", 1, 1},
                        Case{"shows on the third capture", "Saved", 3, 3}}) {
    TextRig text;
    text.savedFrom = c.savedFrom;
    const SemanticNode tree = captureAwaitingText(*text.session, c.expected, {});
    EXPECT_EQ(text.captures, c.captures) << c.name;
    EXPECT_EQ(tree.children[0].text, c.savedFrom ? "Saved" : "Saving") << c.name;
  }
  TextRig never(0.03);
  const SemanticNode tree = captureAwaitingText(*never.session, "Saved", {});
  EXPECT_GE(never.captures, 3);
  EXPECT_EQ(tree.children[0].text, "Saving");
}

TEST(CaptureAwaitingText, StopsDuringItsPause) {
  TextRig text;
  std::stop_source stop;
  text.onCapture = [&] { stop.request_stop(); };
  EXPECT_EQ(failureText([&] { captureAwaitingText(*text.session, "Saved", stop.get_token()); }),
            "the web operation was cancelled.");
  EXPECT_EQ(text.captures, 1);
}

TEST(JudgeCapture, AddsTheExpectationFindingOnlyWhenTheTextIsAbsent) {
  TextRig text;
  SemanticNode tree;
  tree.id = "web/root";
  tree.frame = {0, 0, 800, 600};
  tree.children.push_back(textNode("Saving"));
  tree = tree.withAssignedStructuralPaths("root");
  const Quorbel rules = WebLint::run(tree, "web/t", {0, 0, 800, 600}, kSessionWorkBudget);

  const Quorbel present = judgeCapture(*text.session, tree, "Saving");
  EXPECT_EQ(present.scenario, "web/t");
  EXPECT_EQ(present.findings, rules.findings);
  EXPECT_EQ(present.status, rules.status);

  const Quorbel absent = judgeCapture(*text.session, tree, "Saved");
  EXPECT_EQ(absent.status, Quorbel::Status::fail);
  ASSERT_EQ(absent.findings.size(), rules.findings.size() + 1);
  EXPECT_EQ(absent.findings.back(), (Finding{"web-expectation", Finding::Severity::error, "web/root",
                                             "The expected visible text was absent after the operation.",
                                             "Inspect the returned tree and the application's outcome."}));
  EXPECT_EQ(absent.tree, tree);
  EXPECT_FALSE(absent.delta.has_value());
}

TEST(Redaction, CleansTextsStringAttributesAndFindingsOfSecretsAndURLs) {
  SemanticNode tree = textNode("typed hunter2 at https://u:p@a.test/x?q=1#f");
  tree.attributes.insert_or_assign("accessibilityLabel", AttributeValue("hunter2"));
  tree.attributes.insert_or_assign("web.backendID", AttributeValue(2.0));
  tree.children.push_back(textNode("deep hunter2"));
  tree.children[0].children.push_back(textNode("deeper hunter2"));

  const SemanticNode redacted = redactTree(tree, {"hunter2"});
  EXPECT_EQ(redacted.text, "typed [REDACTED] at https://a.test/x");
  EXPECT_EQ(redacted.attribute("accessibilityLabel")->description(), "[REDACTED]");
  EXPECT_EQ(redacted.attribute("web.backendID")->numberValue(), 2.0);
  EXPECT_EQ(redacted.children[0].children[0].text, "deeper [REDACTED]");
  EXPECT_EQ(redacted.id, tree.id);
  EXPECT_EQ(redactTree(tree, {}).children[0].text, "deep hunter2");
  EXPECT_EQ(redactTree(tree, {}).text, "typed hunter2 at https://a.test/x");

  const std::vector<Finding> findings = redactFindings(
      {{"r", Finding::Severity::warning, "web/2", "'hunter2' overlaps", "See http://a.test/?k=v"}}, {"hunter2"});
  EXPECT_EQ(findings[0].message, "'[REDACTED]' overlaps");
  EXPECT_EQ(findings[0].suggestion, "See http://a.test/");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
