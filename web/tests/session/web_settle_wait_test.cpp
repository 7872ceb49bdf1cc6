#include "web/session/web_settle_wait.hpp"

#include <gtest/gtest.h>

#include <thread>

#include "web/snapshot/dom_snapshot_assembly.hpp"
#include "web/snapshot/web_attribute_keys.hpp"
#include "web/snapshot/web_inline_geometry.hpp"
#include "web/tests/session/fake_session.hpp"
#include "web/tests/snapshot/snapshot_fixture.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::addPage;
using testing::element;
using testing::failureOf;
using testing::failureText;
using testing::FakeSessionRig;
using testing::FixtureSnapshot;
using testing::makeFakeSession;
using testing::rect;
using testing::SentCommand;

SemanticNode named(const std::string& id) {
  SemanticNode node;
  node.id = id;
  return node;
}

TEST(CaptureStability, SettlesOnTheThirdIdenticalCaptureOfOneRun) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, bool>> captures;  // tree id, retried
    int settlesAt;                                       // 1-based, 0 = never
  };
  const std::vector<Case> cases{
      {"three alike", {{"a", false}, {"a", false}, {"a", false}}, 3},
      {"a change starts a new run", {{"a", false}, {"a", false}, {"b", false}, {"b", false}, {"b", false}}, 5},
      {"a retried capture starts a new run", {{"a", false}, {"a", false}, {"a", true}, {"a", false}}, 0},
      {"the retried capture is the run's first", {{"a", false}, {"a", true}, {"a", false}, {"a", false}}, 4},
  };
  for (const Case& c : cases) {
    CaptureStability stability;
    int settledAt = 0;
    for (std::size_t i = 0; i < c.captures.size() && !settledAt; ++i)
      if (stability.record({named(c.captures[i].first), c.captures[i].second})) settledAt = static_cast<int>(i) + 1;
    EXPECT_EQ(settledAt, c.settlesAt) << c.name;
  }
}

TEST(CaptureStability, EqualDocumentsAreIdenticalUnassembledAndOthersCompareTheirTrees) {
  const Rect viewport{0, 0, 800, 600};
  auto capture = [&](CDPValue::Object page) {
    return CoherentCapture(CapturedDocuments{std::move(page), {}}, viewport, {}, std::nullopt, false);
  };
  // Documents that no assembly accepts settle as long as nobody asks for their tree.
  CaptureStability unassembled;
  EXPECT_FALSE(unassembled.record(capture({{"unreadable", 1}})));
  EXPECT_FALSE(unassembled.record(capture({{"unreadable", 1}})));
  EXPECT_TRUE(unassembled.record(capture({{"unreadable", 1}})));
  EXPECT_EQ(failureOf([&] { std::move(*unassembled.previous).takeTree(); }),
            "invalid CDP response: DOM snapshot: missing strings or documents");

  // Documents that differ where the tree does not look are still the same page.
  auto page = [](int unused) {
    FixtureSnapshot snapshot;
    snapshot.document().frameID = "main";
    snapshot.document().add(element(addPage(snapshot.document()), "P", rect(0, 0, 10, 10)));
    CDPValue::Object built = snapshot.build();
    built.insert_or_assign("unusedMember", unused);
    return built;
  };
  CaptureStability compared;
  EXPECT_FALSE(compared.record(capture(page(1))));
  EXPECT_FALSE(compared.record(capture(page(2))));
  EXPECT_TRUE(compared.record(capture(page(3))));
  EXPECT_EQ(std::move(*compared.previous).takeTree(), DOMSnapshotAssembly::assemble(page(1), viewport, {}));
}

// A page without frames whose readiness, tree and motion probe the test sets.
struct FakePage {
  FakeSessionRig rig;
  std::shared_ptr<WebSession> session;
  bool ready = true;
  int changesLeft = 0;
  int snapshots = 0;
  CDPValue::Object motionAnswer;
  std::string frameURL = "http://a.test/next?q=1";

  explicit FakePage(double scale = 1) {
    WebSessionHooks hooks;
    hooks.timeoutScale = scale;
    session = makeFakeSession(rig, "t", 1, "http://a.test/", hooks);
    rig.sender->on("Runtime.evaluate", [this](const SentCommand& command, std::stop_token) {
      const std::string& expression = *command.params.at("expression").get<std::string>();
      if (expression.find("readyState") != std::string::npos)
        return CDPValue::Object{{"result", CDPValue::Object{{"value", ready}}}};
      return motionAnswer;
    });
    rig.sender->on("DOMSnapshot.captureSnapshot", [this](const SentCommand&, std::stop_token) {
      ++snapshots;
      FixtureSnapshot snapshot;
      snapshot.document().frameID = "main";
      const double width = changesLeft > 0 ? 10 + changesLeft-- : 10;
      snapshot.document().add(element(addPage(snapshot.document()), "P", rect(0, 0, width, 10)));
      return snapshot.build();
    });
    rig.sender->on("Target.getTargets", [](const SentCommand&, std::stop_token) {
      return CDPValue::Object{{"targetInfos", CDPValue::Array{}}};
    });
    rig.sender->on("Page.getFrameTree", [this](const SentCommand&, std::stop_token) {
      return CDPValue::Object{{"frameTree", CDPValue::Object{{"frame", CDPValue::Object{{"url", frameURL}}}}}};
    });
  }
};

bool flag(const SemanticNode& node, std::string_view key) {
  const AttributeValue* value = node.attribute(key);
  return value && value->description() == "true";
}

TEST(SettleWait, WaitsForThreeIdenticalCapturesThenStampsMotionAndTheURL) {
  FakePage page;
  page.changesLeft = 2;
  page.motionAnswer = {{"result", CDPValue::Object{{"value", R"({"reducedMatch":true,"runningAnimations":2})"}}}};
  const SemanticNode tree = captureTree(*page.session, {});
  EXPECT_EQ(page.snapshots, 5);
  EXPECT_EQ(tree.structuralPath, "root");
  EXPECT_EQ(page.session->currentURL(), "http://a.test/next?q=1");
  EXPECT_FALSE(flag(tree, keys::motionReducedMotionRequested));
  EXPECT_TRUE(flag(tree, keys::motionPrefersReducedMotionMatch));
  EXPECT_TRUE(flag(tree, keys::motionHasActiveAnimation));
}

TEST(SettleWait, FallsBackOnABrokenMotionProbeAndKeepsAnUnparsableURL) {
  for (const CDPValue::Object& answer :
       {CDPValue::Object{{"exceptionDetails", CDPValue::Object{}}},
        CDPValue::Object{{"result", CDPValue::Object{{"value", R"({"reducedMatch":true})"}}}}}) {
    FakePage page;
    page.session->setReduceMotionRequested(true);
    page.motionAnswer = answer;
    page.frameURL = "not a url";
    const SemanticNode tree = captureTree(*page.session, {});
    EXPECT_EQ(page.session->currentURL(), "http://a.test/");
    EXPECT_TRUE(flag(tree, keys::motionReducedMotionRequested));
    EXPECT_TRUE(flag(tree, keys::motionPrefersReducedMotionMatch));
    ASSERT_NE(tree.attribute(keys::motionHasActiveAnimation), nullptr);
    EXPECT_FALSE(flag(tree, keys::motionHasActiveAnimation));
  }
}

// A page without frame targets, its isolated world context 3.
void answerWithoutFrameTargets(FakeSessionRig& rig) {
  rig.sender->on("Target.getTargets", [](const SentCommand&, std::stop_token) {
    return CDPValue::Object{{"targetInfos", CDPValue::Array{}}};
  });
  rig.sender->on("Page.createIsolatedWorld", [](const SentCommand&, std::stop_token) {
    return CDPValue::Object{{"executionContextId", 3}};
  });
}

// A page of one inline link whose width the measurements can change: the
// measurement numbered `changeAfter` widens it from 40 to 50 once it has
// answered, and the one numbered `failing` finds the link moved.
struct InlineLinkPage {
  FakeSessionRig rig;
  std::shared_ptr<WebSession> session = makeFakeSession(rig, "t", 1, "http://a.test/", {});
  double width = 40;
  int measurements = 0;
  // How long each snapshot takes the browser.
  std::chrono::milliseconds snapshotTime{0};

  InlineLinkPage(int changeAfter, int failing) {
    rig.sender->on("Runtime.evaluate", [](const SentCommand&, std::stop_token) {
      return CDPValue::Object{{"result", CDPValue::Object{{"value", true}}}};
    });
    rig.sender->on("DOMSnapshot.captureSnapshot", [this](const SentCommand&, std::stop_token) {
      std::this_thread::sleep_for(snapshotTime);
      FixtureSnapshot snapshot;
      snapshot.document().frameID = "main";
      testing::FixtureNode link =
          element(addPage(snapshot.document()), "A", rect(0, 0, width, 20), testing::styles({{"display", "inline"}}));
      link.backendID = 77;
      snapshot.document().add(std::move(link));
      return snapshot.build();
    });
    answerWithoutFrameTargets(rig);
    rig.sender->on("DOM.resolveNode", [](const SentCommand&, std::stop_token) {
      return CDPValue::Object{{"object", CDPValue::Object{{"objectId", "link"}}}};
    });
    rig.sender->on("Runtime.callFunctionOn", [this, changeAfter, failing](const SentCommand& command, std::stop_token) {
      // The set of elements in endless motion, read before the measurement.
      if (!command.params.count("arguments"))
        return CDPValue::Object{{"result", CDPValue::Object{{"type", "object"}, {"objectId", "motion"}}}};
      ++measurements;
      if (measurements == failing)
        return CDPValue::Object{
            {"exceptionDetails", CDPValue::Object{{"text", "Uncaught Error: inline node detached"}}}};
      CDPValue::Array fragment{CDPValue(0.0), CDPValue(0.0), CDPValue(width), CDPValue(20.0)};
      if (measurements == changeAfter) width = 50;
      return CDPValue::Object{
          {"result", CDPValue::Object{{"value", CDPValue::Array{CDPValue(CDPValue::Array{CDPValue(fragment)})}}}}};
    });
  }

  // Where the first measurement stands among the snapshots sent: after how many of them.
  std::size_t snapshotsBeforeFirstMeasurement() const {
    std::size_t snapshots = 0;
    for (const SentCommand& command : rig.sender->sent()) {
      if (command.method == "Runtime.callFunctionOn") break;  // the first call reads the endless motion
      if (command.method == "DOMSnapshot.captureSnapshot") ++snapshots;
    }
    return snapshots;
  }
};

// Once two captures agree, the wait before the third measures the page; the
// third, when it holds the same documents, settles with that measurement. A
// page slower to capture than the wait is measured once the third has settled it.
TEST(SettleWait, MeasuresTheInlineFragmentsWhileWaitingForTheCaptureThatSettles) {
  struct Case {
    const char* name;
    int changeAfter, failing;
    std::size_t snapshots, measurements;
    double width;
    std::chrono::milliseconds snapshotTime{0};
    std::size_t snapshotsBeforeMeasuring = 2;
  };
  const std::vector<Case> cases{
      {"a still page is measured once, before its third capture", 0, 0, 3, 1, 40},
      {"a page that changes after it is measured again when kept", 1, 0, 5, 2, 50},
      {"a page whose link moved is measured again when kept", 0, 1, 3, 2, 40},
      {"a page slow to capture is measured once, after its third capture", 0, 0, 3, 1, 40,
       std::chrono::milliseconds(150), 3},
  };
  for (const Case& c : cases) {
    InlineLinkPage page(c.changeAfter, c.failing);
    page.snapshotTime = c.snapshotTime;
    const SemanticNode tree = captureTree(*page.session, {});
    EXPECT_EQ(page.rig.sender->count("DOMSnapshot.captureSnapshot"), c.snapshots) << c.name;
    EXPECT_EQ(page.measurements, static_cast<int>(c.measurements)) << c.name;
    EXPECT_EQ(page.snapshotsBeforeFirstMeasurement(), c.snapshotsBeforeMeasuring) << c.name;
    const SemanticNode* link = nullptr;
    for (const SemanticNode* node : tree.flattened())
      if (node->attribute(keys::inlineCandidate)) link = node;
    ASSERT_NE(link, nullptr) << c.name;
    EXPECT_EQ(link->frame.width, c.width) << c.name;
    EXPECT_EQ(*link->attribute(keys::inlineFragmentCount), AttributeValue(1)) << c.name;
    EXPECT_EQ(link->attribute(keys::inlineUnmeasured), nullptr) << c.name;
  }
}

// A page of `links` inline links and one rotated box: more links than one
// capture measures stay too many however often it is captured.
// Deadlines far beyond the captures: an instrumented build on a busy machine takes seconds over thousands of
// links, and a measurement past the deadline leaves the shapes unmeasured.
WebSessionHooks unhurriedHooks() {
  WebSessionHooks hooks;
  hooks.timeoutScale = 100;
  return hooks;
}

struct ManyLinksPage {
  FakeSessionRig rig;
  std::shared_ptr<WebSession> session = makeFakeSession(rig, "t", 1, "http://a.test/", unhurriedHooks());

  explicit ManyLinksPage(std::int64_t links) {
    rig.sender->on("Runtime.evaluate", [](const SentCommand&, std::stop_token) {
      return CDPValue::Object{{"result", CDPValue::Object{{"value", true}}}};
    });
    rig.sender->on("DOMSnapshot.captureSnapshot", [links](const SentCommand&, std::stop_token) {
      FixtureSnapshot snapshot;
      snapshot.document().frameID = "main";
      const std::int64_t body = addPage(snapshot.document());
      testing::FixtureNode box = element(body, "DIV", rect(0, 0, 10, 10),
                                         testing::styles({{"transform", "matrix(0.6, 0.8, -0.8, 0.6, 0, 0)"}}));
      box.backendID = 5;
      snapshot.document().add(std::move(box));
      for (std::int64_t k = 0; k < links; ++k) {
        testing::FixtureNode link =
            element(body, "A", rect(0, 20 * k, 40, 20), testing::styles({{"display", "inline"}}));
        link.backendID = 100 + k;
        snapshot.document().add(std::move(link));
      }
      return snapshot.build();
    });
    answerWithoutFrameTargets(rig);
    rig.sender->on("DOM.resolveNode", [](const SentCommand& command, std::stop_token) {
      const std::int64_t id = *command.params.at("backendNodeId").get<std::int64_t>();
      return CDPValue::Object{{"object", CDPValue::Object{{"objectId", std::to_string(id)}}}};
    });
    // Each link's one fragment is its box.
    rig.sender->on("Runtime.callFunctionOn", [](const SentCommand& command, std::stop_token) {
      // The set of elements in endless motion, read before the measurement.
      if (!command.params.count("arguments"))
        return CDPValue::Object{{"result", CDPValue::Object{{"type", "object"}, {"objectId", "motion"}}}};
      const CDPValue::Array& arguments = *command.params.at("arguments").get<CDPValue::Array>();
      CDPValue::Array rows;
      // The fragment limit and the set of elements in motion come before the elements.
      for (std::size_t k = 2; k < arguments.size(); ++k) {
        const double link = std::stod(*arguments[k].member("objectId")->get<std::string>()) - 100;
        CDPValue::Array fragment{CDPValue(0.0), CDPValue(20 * link), CDPValue(40.0), CDPValue(20.0)};
        rows.emplace_back(CDPValue::Array{CDPValue(fragment)});
      }
      return CDPValue::Object{{"result", CDPValue::Object{{"value", std::move(rows)}}}};
    });
  }
};

// The settle compares bare snapshots: the rotated box is measured in the kept
// capture alone, and a page with more inline elements than a capture measures
// settles on its three captures with the links left out, not captured again.
TEST(SettleWait, MeasuresOnlyTheKeptCaptureAndLeavesOutMoreLinksThanACaptureMeasures) {
  const std::int64_t limit = WebInlineGeometry::Budget{}.candidates;
  struct Case {
    const char* name;
    std::int64_t links;
    bool leftOut;
  };
  for (const Case& c : {Case{"links within the limit", 2, false}, Case{"links beyond the limit", limit + 1, true}}) {
    ManyLinksPage page(c.links);
    const SemanticNode tree = captureTree(*page.session, {});
    EXPECT_EQ(page.rig.sender->count("DOMSnapshot.captureSnapshot"), 3u) << c.name;
    // One isolated world for the box's shape, one for the links when they are measured.
    EXPECT_EQ(page.rig.sender->count("Page.createIsolatedWorld"), c.leftOut ? 1u : 2u) << c.name;
    std::int64_t links = 0, unmeasured = 0;
    for (const SemanticNode* node : tree.flattened()) {
      links += node->attribute(keys::inlineCandidate) != nullptr;
      unmeasured += node->attribute(keys::inlineUnmeasured) != nullptr;
    }
    EXPECT_EQ(links, c.links) << c.name;
    EXPECT_EQ(unmeasured, c.leftOut ? c.links : 0) << c.name;
  }
}

TEST(SettleWait, GivesUpAtTheScaledDeadline) {
  EXPECT_EQ(settleTimeoutText(10), "page did not finish loading and settle within 10 seconds");
  EXPECT_EQ(settleTimeoutText(25), "page did not finish loading and settle within 25 seconds");
  EXPECT_EQ(settleTimeoutText(12.3456789), "page did not finish loading and settle within 12.3457 seconds");
  struct Case {
    const char* name;
    bool ready;
    std::size_t openRequests;
  };
  for (const Case& c : {Case{"not loaded", false, 0}, Case{"page request open", true, 1}}) {
    FakePage page(0.03);
    page.ready = c.ready;
    page.rig.sender->setPendingRequests("PAGE", c.openRequests);
    EXPECT_EQ(failureText([&] { captureTree(*page.session, {}); }),
              "web operation unavailable: page did not finish loading and settle within 0.3 seconds")
        << c.name;
    EXPECT_EQ(page.snapshots, 0) << c.name;
  }
}

TEST(SettleWait, ACaptureThatRunsIntoTheSettleDeadlineFailsWithTheSettleText) {
  struct Case {
    const char* name;
    WebBrowserError failure;
    bool pastDeadline;
    std::string text;
  };
  const std::string settleText = "web operation unavailable: page did not finish loading and settle within 0.3 seconds";
  const std::vector<Case> cases{
      {"a command cut short by the deadline", WebBrowserError::cdpRequestTimedOut("DOMSnapshot.captureSnapshot"), true,
       settleText},
      {"no time left for the next command",
       WebBrowserError::invalidCDPResponse("inline border geometry: inline geometry capture deadline exceeded"), true,
       settleText},
      {"a command that timed out on its own", WebBrowserError::cdpRequestTimedOut("DOMSnapshot.captureSnapshot"), false,
       "CDP request 'DOMSnapshot.captureSnapshot' exceeded its deadline."},
  };
  for (const Case& c : cases) {
    FakePage page(0.03);
    page.rig.sender->on("DOMSnapshot.captureSnapshot", [&](const SentCommand&, std::stop_token) -> CDPValue::Object {
      // The settle deadline is 0.3 s after the start.
      if (c.pastDeadline) std::this_thread::sleep_for(std::chrono::milliseconds(400));
      throw c.failure;
    });
    EXPECT_EQ(failureText([&] { captureTree(*page.session, {}); }), c.text) << c.name;
  }
}

TEST(SettleWait, StopsWhenAsked) {
  FakePage page;
  page.ready = false;
  std::stop_source stop;
  stop.request_stop();
  EXPECT_EQ(failureText([&] { captureTree(*page.session, stop.get_token()); }), "the web operation was cancelled.");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
