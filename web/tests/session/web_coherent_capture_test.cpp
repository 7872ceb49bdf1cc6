#include "web/session/web_coherent_capture.hpp"

#include <gtest/gtest.h>

#include <set>

#include "web/snapshot/web_attribute_keys.hpp"
#include "web/tests/session/fake_session.hpp"
#include "web/tests/snapshot/snapshot_fixture.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::addPage;
using testing::element;
using testing::failureText;
using testing::FakeSessionRig;
using testing::FixtureNode;
using testing::FixtureSnapshot;
using testing::makeFakeSession;
using testing::rect;
using testing::SentCommand;

constexpr std::int64_t kOwnerBase = 5000;

// A page whose frame "main" holds `frames` iframe elements, owner i with
// backend id 5000 + i.
CDPValue::Object pageSnapshot(int frames) {
  FixtureSnapshot snapshot;
  FixtureSnapshot::Document& document = snapshot.document();
  document.frameID = "main";
  const std::int64_t body = addPage(document);
  for (int i = 0; i < frames; ++i) {
    FixtureNode owner = element(body, "IFRAME", rect(0, i, 100, 1));
    owner.backendID = kOwnerBase + i;
    document.add(std::move(owner));
  }
  return snapshot.build();
}

// The document of frame target "F<i>": a page with one paragraph.
CDPValue::Object frameSnapshot(const std::string& frame) {
  FixtureSnapshot snapshot;
  FixtureSnapshot::Document& document = snapshot.document();
  document.frameID = frame;
  document.add(element(addPage(document), "P", rect(0, 0, 10, 10)));
  return snapshot.build();
}

CDPValue::Object frameTarget(int index, const char* parentKey = "parentFrameId", std::string parent = "main") {
  return {{"type", "iframe"}, {"targetId", "F" + std::to_string(index)}, {parentKey, std::move(parent)}};
}

// A page with `frames` out-of-process frames, each attached as session "S<target>".
struct FramedPage {
  FakeSessionRig rig;
  std::shared_ptr<WebSession> session = makeFakeSession(rig);
  CDPValue::Array targets;

  explicit FramedPage(int frames) {
    const CDPValue::Object page = pageSnapshot(frames);
    for (int i = 0; i < frames; ++i) targets.emplace_back(frameTarget(i));
    targets.emplace_back(CDPValue::Object{{"type", "page"}, {"targetId", "P"}});
    rig.sender->on("DOMSnapshot.captureSnapshot", [page](const SentCommand& command, std::stop_token) {
      return *command.sessionID == "PAGE" ? page : frameSnapshot(command.sessionID->substr(1));
    });
    rig.sender->on("Target.getTargets", [this](const SentCommand&, std::stop_token) {
      return CDPValue::Object{{"targetInfos", targets}};
    });
    rig.sender->on("Target.attachToTarget", [](const SentCommand& command, std::stop_token) {
      return CDPValue::Object{{"sessionId", "S" + *command.params.at("targetId").get<std::string>()}};
    });
    rig.sender->on("DOM.getFrameOwner", [](const SentCommand& command, std::stop_token) {
      const std::string frame = *command.params.at("frameId").get<std::string>();
      return CDPValue::Object{{"backendNodeId", kOwnerBase + std::stoi(frame.substr(1))}};
    });
  }

  // Every answer is at hand, so no capture here may run into its deadline,
  // however slowly an instrumented build on a busy machine runs 257 frames.
  CapturedTree capture() {
    return captureCoherentTree(*session, std::chrono::steady_clock::now() + std::chrono::minutes(2), {});
  }
};

std::set<std::string> graftedFrames(const SemanticNode& tree) {
  std::set<std::string> frames;
  for (const SemanticNode* node : tree.flattened())
    if (const AttributeValue* frame = node->attribute(keys::frame))
      if (const std::string* text = frame->stringIf(); text && *text != "main") frames.insert(*text);
  return frames;
}

TEST(CoherentCapture, GraftsFrameTargetsAndMapsTheirSessions) {
  FramedPage page(2);
  // The nested frame is listed before the frame that holds it.
  page.targets.insert(page.targets.begin(), frameTarget(7, "parentId", "F1"));
  page.rig.sender->on("DOM.getFrameOwner", [](const SentCommand& command, std::stop_token) {
    const std::string frame = *command.params.at("frameId").get<std::string>();
    // F7's owner lives in F1's document: its paragraph's backend id.
    return CDPValue::Object{{"backendNodeId", frame == "F7" ? CDPValue(4.0) : CDPValue(kOwnerBase + (frame == "F1"))}};
  });
  const CapturedTree captured = page.capture();
  EXPECT_FALSE(captured.retried);
  EXPECT_EQ(captured.tree.structuralPath, "root");
  EXPECT_EQ(graftedFrames(captured.tree), (std::set<std::string>{"F0", "F1", "F7"}));
  EXPECT_EQ(page.session->frameSessions(),
            (std::map<std::string, std::string>{{"main", "PAGE"}, {"F0", "SF0"}, {"F1", "SF1"}, {"F7", "SF7"}}));
  EXPECT_EQ(page.session->remoteSessions(),
            (std::map<std::string, std::string>{{"F0", "SF0"}, {"F1", "SF1"}, {"F7", "SF7"}}));
  EXPECT_EQ(page.rig.sender->rootFrames(),
            (std::map<std::string, std::string>{{"SF0", "F0"}, {"SF1", "F1"}, {"SF7", "F7"}}));
  for (const SentCommand& command : page.rig.sender->sent()) {
    if (command.method == "DOM.getFrameOwner") {
      EXPECT_EQ(*command.sessionID, command.params.at("frameId") == CDPValue("F7") ? "SF1" : "PAGE");
    }
  }

  // A second capture reuses the attachments; a frame that went is forgotten.
  page.targets.erase(page.targets.begin());
  page.capture();
  EXPECT_EQ(page.rig.sender->count("Target.attachToTarget"), 3u);
  EXPECT_EQ(page.rig.sender->count("Page.enable"), 3u);
  EXPECT_EQ(page.session->remoteSessions(), (std::map<std::string, std::string>{{"F0", "SF0"}, {"F1", "SF1"}}));
}

TEST(CoherentCapture, GraftsAtMost256FrameTargets) {
  FramedPage page(257);
  const CapturedTree captured = page.capture();
  const std::set<std::string> frames = graftedFrames(captured.tree);
  EXPECT_EQ(frames.size(), kMaxGraftedFrameTargets);
  EXPECT_FALSE(frames.contains("F256"));
  EXPECT_EQ(page.rig.sender->count("Target.attachToTarget"), kMaxGraftedFrameTargets);
  EXPECT_EQ(page.session->remoteSessions().size(), kMaxGraftedFrameTargets);
}

TEST(CoherentCapture, EntersAnAttachmentAtOnceSoThatAFailureWhileEnablingKeepsIt) {
  FramedPage page(1);
  page.rig.sender->on("Network.enable", [&](const SentCommand&, std::stop_token) -> CDPValue::Object {
    throw WebBrowserError::cdpError(-32000, "not yet");
  });
  EXPECT_EQ(failureText([&] { page.capture(); }), "CDP error -32000: not yet");
  EXPECT_EQ(page.session->remoteSessions(), (std::map<std::string, std::string>{{"F0", "SF0"}}));
  EXPECT_TRUE(page.session->frameSessions().empty());
  page.capture();
  EXPECT_EQ(page.rig.sender->count("Target.attachToTarget"), 1u);
  EXPECT_EQ(page.rig.sender->count("Network.enable"), 1u);
  EXPECT_EQ(page.session->remoteSessions(), (std::map<std::string, std::string>{{"F0", "SF0"}}));
}

TEST(CoherentCapture, RetriesAMissingOwnerUpToThreeAttempts) {
  for (int misses : {1, 3}) {
    FramedPage page(1);
    int asked = 0;
    page.rig.sender->on("DOM.getFrameOwner", [&](const SentCommand&, std::stop_token) {
      return CDPValue::Object{{"backendNodeId", ++asked <= misses ? 1 : kOwnerBase}};
    });
    if (misses == 1) {
      EXPECT_TRUE(page.capture().retried);
    } else {
      EXPECT_EQ(failureText([&] { page.capture(); }),
                "invalid CDP response: embedded frame owner remained absent after 3 coherent capture attempts");
      EXPECT_EQ(page.rig.sender->count("DOMSnapshot.captureSnapshot"), 6u);
    }
  }
}

TEST(CoherentCapture, RejectsMalformedAnswers) {
  struct Case {
    const char* name;
    const char* method;
    CDPValue::Object answer;
    const char* failure;
  };
  const std::vector<Case> cases{
      {"no inventory", "Target.getTargets", {{"targetInfos", "none"}}, "missing frame target inventory"},
      {"parent outside the frames",
       "Target.getTargets",
       {{"targetInfos", CDPValue::Array{CDPValue::Object{
                            {"type", "iframe"}, {"targetId", "F0"}, {"parentFrameId", "x"}, {"parentId", "main"}}}}},
       "invalid frame target relationship"},
      {"no session", "Target.attachToTarget", {{"sessionId", 5}}, "cannot attach embedded frame"},
      {"no owner", "DOM.getFrameOwner", {{"backendNodeId", "5000"}}, "embedded frame has no owner element"},
  };
  for (const Case& c : cases) {
    FramedPage page(1);
    page.rig.sender->on(c.method, [&](const SentCommand&, std::stop_token) { return c.answer; });
    EXPECT_EQ(failureText([&] { page.capture(); }), std::string("invalid CDP response: ") + c.failure) << c.name;
  }
}

TEST(CoherentCapture, AsksForRectsAndTheStyleListWithoutPaintOrder) {
  FramedPage page(0);
  page.capture();
  const SentCommand snapshot = page.rig.sender->sent().front();
  ASSERT_EQ(snapshot.method, "DOMSnapshot.captureSnapshot");
  EXPECT_EQ(snapshot.params.at("includePaintOrder"), CDPValue(false));
  EXPECT_EQ(snapshot.params.at("includeDOMRects"), CDPValue(true));
  const CDPValue::Array& styles = *snapshot.params.at("computedStyles").get<CDPValue::Array>();
  ASSERT_EQ(styles.size(), kComputedStyleCount);
  EXPECT_EQ(styles.front(), CDPValue("display"));
  EXPECT_EQ(page.session->frameSessions(), (std::map<std::string, std::string>{{"main", "PAGE"}}));
  EXPECT_EQ(page.rig.sender->count("Target.attachToTarget"), 0u);
}

// A page of one inline link, whose measurement fails until `steadyAfter` measurements have been asked for.
struct MovingInlinePage {
  FakeSessionRig rig;
  std::shared_ptr<WebSession> session = makeFakeSession(rig);
  int measurements = 0;

  explicit MovingInlinePage(int steadyAfter) {
    FixtureSnapshot snapshot;
    FixtureSnapshot::Document& document = snapshot.document();
    document.frameID = "main";
    FixtureNode link = element(addPage(document), "A", rect(0, 0, 40, 20), testing::styles({{"display", "inline"}}));
    link.backendID = 77;
    document.add(std::move(link));
    const CDPValue::Object page = snapshot.build();
    rig.sender->on("DOMSnapshot.captureSnapshot", [page](const SentCommand&, std::stop_token) { return page; });
    rig.sender->on("Target.getTargets",
                   [](const SentCommand&, std::stop_token) { return CDPValue::Object{{"targetInfos", CDPValue::Array{}}}; });
    rig.sender->on("Page.createIsolatedWorld",
                   [](const SentCommand&, std::stop_token) { return CDPValue::Object{{"executionContextId", 3}}; });
    rig.sender->on("DOM.resolveNode", [](const SentCommand&, std::stop_token) {
      return CDPValue::Object{{"object", CDPValue::Object{{"objectId", "link"}}}};
    });
    rig.sender->on("Runtime.callFunctionOn", [this, steadyAfter](const SentCommand& command, std::stop_token) {
      // The set of elements in endless motion, read before the measurement.
      if (!command.params.count("arguments"))
        return CDPValue::Object{{"result", CDPValue::Object{{"type", "object"}, {"objectId", "motion"}}}};
      if (++measurements <= steadyAfter)
        return CDPValue::Object{{"exceptionDetails", CDPValue::Object{{"text", "Uncaught Error: inline display changed"}}}};
      CDPValue::Array fragment{CDPValue(0.0), CDPValue(0.0), CDPValue(40.0), CDPValue(20.0)};
      return CDPValue::Object{
          {"result", CDPValue::Object{{"value", CDPValue::Array{CDPValue(CDPValue::Array{CDPValue(fragment)})}}}}};
    });
  }

  const SemanticNode& link(const SemanticNode& tree) {
    for (const SemanticNode* node : tree.flattened())
      if (node->attribute(keys::inlineCandidate)) return *node;
    throw std::runtime_error("no inline link");
  }
};

TEST(CoherentCapture, AnInlineMeasurementThatFailsIsTakenAgainAndThenLeftOut) {
  const auto deadline = [] { return std::chrono::steady_clock::now() + std::chrono::minutes(2); };
  {
    MovingInlinePage page(1);
    const SemanticNode tree = captureCoherentTree(*page.session, deadline(), {}).tree;
    EXPECT_EQ(page.rig.sender->count("DOMSnapshot.captureSnapshot"), 2u);
    EXPECT_NE(page.link(tree).attribute(keys::inlineFragmentCount), nullptr);
    EXPECT_EQ(page.link(tree).attribute(keys::inlineUnmeasured), nullptr);
  }
  {
    MovingInlinePage page(100);
    const SemanticNode tree = captureCoherentTree(*page.session, deadline(), {}).tree;
    EXPECT_EQ(page.rig.sender->count("DOMSnapshot.captureSnapshot"), 3u);
    EXPECT_EQ(page.measurements, 2);
    EXPECT_EQ(page.link(tree).attribute(keys::inlineFragmentCount), nullptr);
    EXPECT_EQ(*page.link(tree).attribute(keys::inlineUnmeasured), AttributeValue(true));
  }
  {
    // A page kept without its fragments and measured later is captured again in the same way.
    MovingInlinePage page(100);
    CoherentCapture kept = captureCoherentDocuments(*page.session, deadline(), {}, InlineMeasurement::whenKept);
    EXPECT_THROW(kept.measureInPage(*page.session, deadline(), {}), WebBrowserError);
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
