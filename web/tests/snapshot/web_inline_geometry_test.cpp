#include "web/snapshot/web_inline_geometry.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <mutex>
#include <set>

#include "web/snapshot/css_geometry.hpp"
#include "web/snapshot/dom_snapshot_assembly.hpp"
#include "web/tests/snapshot/snapshot_fixture.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

using namespace testing;
using WebInlineGeometry::Budget;

const Rect kViewport{0, 0, 800, 600};

struct Command {
  std::string method;
  CDPValue::Object params;
  std::chrono::nanoseconds timeout;
};

// A browser stand-in: answers each command from a small model of the page.
class FakeSender : public WebInlineGeometry::CommandSender {
 public:
  CDPValue context = CDPValue(7);
  // Backend id -> the row the page reports: client rectangles, or null for SVG.
  std::map<std::int64_t, CDPValue> rows;
  std::set<std::int64_t> removed;     // the page function throws on these
  std::set<std::int64_t> unresolved;  // DOM.resolveNode answers without an object
  bool failRelease = false;
  std::function<void(CDPValue::Array&)> tamper;  // changes the rows after the page answered

  CDPValue::Object send(const std::string& method, CDPValue::Object params, std::chrono::nanoseconds timeout,
                        std::stop_token) override {
    {
      std::lock_guard lock(mutex_);
      commands_.push_back(Command{method, params, timeout});
    }
    if (method == "Page.createIsolatedWorld") return {{"executionContextId", context}};
    if (method == "DOM.resolveNode") {
      std::int64_t id = *params.at("backendNodeId").get<std::int64_t>();
      if (unresolved.count(id)) return {{"object", CDPValue::Object{{"type", "object"}}}};
      return {{"object", CDPValue::Object{{"objectId", "object-" + std::to_string(id)}}}};
    }
    if (method == "Runtime.callFunctionOn") return call(params);
    if (method == "Runtime.releaseObjectGroup") {
      if (failRelease) throw WebBrowserError::cdpError(-32000, "release refused");
      return {};
    }
    throw WebBrowserError::cdpError(-32601, "unexpected " + method);
  }

  std::vector<Command> commands() const {
    std::lock_guard lock(mutex_);
    return commands_;
  }

  std::vector<std::string> methods() const {
    std::vector<std::string> out;
    for (const Command& command : commands()) out.push_back(command.method);
    return out;
  }

 private:
  CDPValue::Object call(const CDPValue::Object& params) {
    // The set of elements in endless motion, kept in the page.
    if (!params.count("arguments")) return {{"result", CDPValue::Object{{"type", "object"}, {"objectId", "motion"}}}};
    const CDPValue::Array& arguments = *params.at("arguments").get<CDPValue::Array>();
    CDPValue::Array answer;
    for (std::size_t k = 2; k < arguments.size(); ++k) {
      std::string objectID = *arguments[k].member("objectId")->get<std::string>();
      std::int64_t id = std::stoll(objectID.substr(objectID.find('-') + 1));
      if (removed.count(id))
        return {{"exceptionDetails", CDPValue::Object{{"text", "Uncaught Error: inline node detached"}}}};
      answer.push_back(rows.at(id));
    }
    if (tamper) tamper(answer);
    return {{"result", CDPValue::Object{{"type", "object"}, {"value", answer}}}};
  }

  mutable std::mutex mutex_;
  std::vector<Command> commands_;
};

// A page of `count` inline spans in frame "MAIN", each 10 x 20 at y = 20 k, and
// the fake page's answer for each.
struct InlinePage {
  FixtureSnapshot snapshot;
  std::vector<std::int64_t> backendIDs;

  explicit InlinePage(int count, int svgAt = -1) {
    auto& d = snapshot.document();
    d.frameID = "MAIN";
    std::int64_t body = addPage(d);
    std::int64_t p = d.add(element(body, "P", rect(0, 0, 800, 600)));
    for (int k = 0; k < count; ++k) {
      std::int64_t span =
          d.add(element(p, k == svgAt ? "svg" : "SPAN", rect(0, 20.0 * k, 10, 20), styles({{"display", "inline"}})));
      backendIDs.push_back(span + 1);
    }
  }

  // Teaches the fake page each span's client rectangles.
  void prime(FakeSender& fake, int svgAt = -1) const {
    for (std::size_t k = 0; k < backendIDs.size(); ++k)
      fake.rows[backendIDs[k]] = static_cast<int>(k) == svgAt
                                     ? CDPValue()
                                     : CDPValue(CDPValue::Array{rect(0, 20.0 * static_cast<double>(k), 10, 20)});
  }
};

Budget freshBudget() { return Budget{4096, 100000, std::chrono::steady_clock::now() + std::chrono::minutes(1)}; }

const CDPValue::Object& fragmentsOf(const CDPValue::Object& result, std::size_t document = 0) {
  const CDPValue::Array& documents = *result.at("documents").get<CDPValue::Array>();
  return *documents[document].member("quorbelInlineFragments")->get<CDPValue::Object>();
}

TEST(WebInlineGeometry, WithoutCandidatesNoCommandIsSent) {
  FixtureSnapshot snapshot;
  for (std::size_t k = 0; k < 2; ++k) {
    snapshot.document(k).frameID = "F" + std::to_string(k);
    addPage(snapshot.document(k));
  }
  FixtureNode owner = element(2, "IFRAME", rect(0, 0, 10, 10));
  owner.contentDocument = 1;
  snapshot.document(0).add(std::move(owner));
  FakeSender sender;
  Budget budget = freshBudget();
  CDPValue::Object result = WebInlineGeometry::measure(snapshot.build(), kViewport, budget, sender);
  EXPECT_TRUE(sender.commands().empty());
  EXPECT_TRUE(fragmentsOf(result, 0).empty());
  EXPECT_TRUE(fragmentsOf(result, 1).empty());
}

TEST(WebInlineGeometry, SixtyFiveCandidatesGoInChunksOf64And1) {
  InlinePage page(65, 3);
  FakeSender sender;
  page.prime(sender, 3);
  Budget budget = freshBudget();
  budget.candidates = 65;
  CDPValue::Object snapshot = page.snapshot.build();
  CDPValue::Object result = WebInlineGeometry::measure(CDPValue::Object(snapshot), kViewport, budget, sender);
  EXPECT_EQ(budget.candidates, 0);
  EXPECT_EQ(budget.fragments, 100000 - 64);

  std::vector<Command> commands = sender.commands();
  ASSERT_EQ(commands.size(), 1u + 1 + 64 + 1 + 1 + 1 + 1);
  EXPECT_EQ(commands[0].method, "Page.createIsolatedWorld");
  EXPECT_EQ(commands[0].params,
            (CDPValue::Object{{"frameId", "MAIN"}, {"worldName", "QuorbelUI inline border measurements"}}));
  const std::string group = *commands[1].params.at("objectGroup").get<std::string>();
  EXPECT_EQ(group.rfind("quorbelui-inline-", 0), 0u);
  EXPECT_EQ(group.size(), std::string("quorbelui-inline-").size() + 36);
  // The elements in endless motion are read once, kept in the group.
  EXPECT_EQ(commands[1].method, "Runtime.callFunctionOn");
  EXPECT_EQ(commands[1].params.at("returnByValue"), CDPValue(false));
  EXPECT_EQ(commands[1].params.at("executionContextId"), CDPValue(7));
  std::vector<CDPValue::Object> firstChunk;
  for (std::size_t k = 2; k <= 65; ++k) {
    EXPECT_EQ(commands[k].method, "DOM.resolveNode");
    firstChunk.push_back(commands[k].params);
  }
  const CDPValue::Object lastOfChunk{
      {"backendNodeId", page.backendIDs[63]}, {"executionContextId", 7}, {"objectGroup", group}};
  EXPECT_EQ(std::count(firstChunk.begin(), firstChunk.end(), lastOfChunk), 1);
  const Command& firstCall = commands[66];
  EXPECT_EQ(firstCall.method, "Runtime.callFunctionOn");
  const CDPValue::Array& arguments = *firstCall.params.at("arguments").get<CDPValue::Array>();
  ASSERT_EQ(arguments.size(), 66u);
  EXPECT_EQ(arguments[0], CDPValue(CDPValue::Object{{"value", 100000}}));
  EXPECT_EQ(arguments[1], CDPValue(CDPValue::Object{{"objectId", "motion"}}));
  EXPECT_EQ(arguments[65], CDPValue(CDPValue::Object{{"objectId", "object-" + std::to_string(page.backendIDs[63])}}));
  EXPECT_EQ(firstCall.params.at("returnByValue"), CDPValue(true));
  EXPECT_EQ(firstCall.params.at("executionContextId"), CDPValue(7));
  EXPECT_EQ(commands[67].method, "DOM.resolveNode");
  const CDPValue::Array& second = *commands[68].params.at("arguments").get<CDPValue::Array>();
  EXPECT_EQ(second[0], CDPValue(CDPValue::Object{{"value", 100000 - 63}}));
  EXPECT_EQ(second[1], CDPValue(CDPValue::Object{{"objectId", "motion"}}));
  EXPECT_EQ(commands[69].method, "Runtime.releaseObjectGroup");
  EXPECT_EQ(commands[69].params, (CDPValue::Object{{"objectGroup", group}}));
  EXPECT_EQ(commands[69].timeout, std::chrono::seconds(1));
  EXPECT_LE(commands[0].timeout, std::chrono::seconds(50));

  // The SVG element is stored as null and the measured snapshot assembles.
  const CDPValue::Object& fragments = fragmentsOf(result);
  EXPECT_EQ(fragments.size(), 65u);
  EXPECT_TRUE(fragments.at(std::to_string(page.backendIDs[3])).isNull());
  EXPECT_EQ(result.at("strings"), snapshot.at("strings"));
  SemanticNode root = DOMSnapshotAssembly::assemble(result, kViewport, {});
  const SemanticNode& paragraph = root.children[0];
  EXPECT_EQ(paragraph.children[3].attribute("web.inlineNonHTML")->boolValue(), true);
  EXPECT_EQ(rectAttribute("web.inlineFragment0", paragraph.children[64].attributes), (Rect{0, 1280, 10, 20}));
}

TEST(WebInlineGeometry, CandidateLimitIsCheckedBeforeAnyCommand) {
  InlinePage page(4097);
  FakeSender sender;
  page.prime(sender);
  Budget budget = freshBudget();
  EXPECT_EQ(failureOf([&] { WebInlineGeometry::measure(page.snapshot.build(), kViewport, budget, sender); }),
            "invalid CDP response: inline border geometry: inline element limit exceeded");
  EXPECT_TRUE(sender.commands().empty());
  EXPECT_EQ(budget.candidates, 4096);
}

TEST(WebInlineGeometry, FragmentAllowanceIsSharedAndExact) {
  InlinePage page(3);
  FakeSender sender;
  page.prime(sender);
  Budget budget = freshBudget();
  budget.fragments = 3;
  WebInlineGeometry::measure(page.snapshot.build(), kViewport, budget, sender);
  EXPECT_EQ(budget.fragments, 0);
  Budget later = freshBudget();
  later.fragments = 2;
  EXPECT_EQ(failureOf([&] { WebInlineGeometry::measure(page.snapshot.build(), kViewport, later, sender); }),
            "invalid CDP response: inline border geometry: inline fragment limit exceeded");
  EXPECT_EQ(later.fragments, 0);
  EXPECT_EQ(sender.methods().back(), "Runtime.releaseObjectGroup");
}

TEST(WebInlineGeometry, FailuresReleaseTheObjectGroupOnceItExists) {
  InlinePage page(2);
  struct Case {
    std::string name;
    std::function<void(FakeSender&, Budget&)> arrange;
    std::string text;
    bool released;
  };
  const std::int64_t first = page.backendIDs[0];
  const Case cases[] = {
      {"removed element", [&](FakeSender& s, Budget&) { s.removed.insert(first); },
       "inline border geometry: incomplete inline border measurement", true},
      {"context 7.0", [](FakeSender& s, Budget&) { s.context = CDPValue(7.0); },
       "inline border geometry: missing inline isolated context", false},
      {"context 0", [](FakeSender& s, Budget&) { s.context = CDPValue(0); },
       "inline border geometry: missing inline isolated context", false},
      {"deadline passed",
       [](FakeSender&, Budget& b) { b.deadline = std::chrono::steady_clock::now() - std::chrono::seconds(1); },
       "inline border geometry: inline geometry capture deadline exceeded", false},
      {"unresolved", [&](FakeSender& s, Budget&) { s.unresolved.insert(first); },
       "inline border geometry: inline node resolution failed", true},
      {"number row", [](FakeSender& s, Budget&) { s.tamper = [](CDPValue::Array& rows) { rows[0] = CDPValue(1); }; },
       "inline border geometry: missing inline border fragments", true},
      {"short answer", [](FakeSender& s, Budget&) { s.tamper = [](CDPValue::Array& rows) { rows.pop_back(); }; },
       "inline border geometry: incomplete inline border measurement", true},
  };
  for (const Case& c : cases) {
    FakeSender sender;
    page.prime(sender);
    Budget budget = freshBudget();
    c.arrange(sender, budget);
    EXPECT_EQ(failureOf([&] { WebInlineGeometry::measure(page.snapshot.build(), kViewport, budget, sender); }),
              "invalid CDP response: " + c.text)
        << c.name;
    std::vector<std::string> methods = sender.methods();
    EXPECT_EQ(!methods.empty() && methods.back() == "Runtime.releaseObjectGroup", c.released) << c.name;
    if (c.name == "deadline passed") {
      EXPECT_TRUE(methods.empty());
    }
  }
}

TEST(WebInlineGeometry, AnElementWithoutRectanglesIsRecordedWithoutFragments) {
  // The second span lays out no box of its own, as a line-break opportunity does: the page reports it no rectangle.
  InlinePage page(3);
  FakeSender sender;
  page.prime(sender);
  sender.rows[page.backendIDs[1]] = CDPValue::Array{};
  Budget budget = freshBudget();
  CDPValue::Object result = WebInlineGeometry::measure(page.snapshot.build(), kViewport, budget, sender);
  EXPECT_EQ(budget.fragments, 100000 - 2);
  const CDPValue::Object& fragments = fragmentsOf(result);
  EXPECT_EQ(fragments.at(std::to_string(page.backendIDs[1])), CDPValue(CDPValue::Array{}));
  SemanticNode root = DOMSnapshotAssembly::assemble(result, kViewport, {});
  const SemanticNode& paragraph = root.children[0];
  EXPECT_EQ(paragraph.children[1].attribute("web.inlineFragmentCount")->numberValue(), 0.0);
  EXPECT_EQ(paragraph.children[1].attribute("web.inlineFragment0"), nullptr);
  EXPECT_EQ(rectAttribute("web.inlineFragment0", paragraph.children[2].attributes), (Rect{0, 40, 10, 20}));
}

TEST(WebInlineGeometry, AnElementInEndlessMotionSpendsItsFragmentsAndLandsWhereTheSnapshotLaidItOut) {
  // The first span hopped 12 px up between the snapshot and its measurement.
  InlinePage page(2);
  FakeSender sender;
  page.prime(sender);
  const CDPValue::Array hopped{CDPValue(0), CDPValue(-12), CDPValue(10), CDPValue(20)};
  sender.rows[page.backendIDs[0]] = CDPValue::Object{{"inMotion", CDPValue::Array{CDPValue(hopped)}}};
  Budget budget = freshBudget();
  CDPValue::Object result = WebInlineGeometry::measure(page.snapshot.build(), kViewport, budget, sender);
  EXPECT_EQ(budget.fragments, 100000 - 2);
  const SemanticNode root = DOMSnapshotAssembly::assemble(result, kViewport, {});
  const SemanticNode& span = root.children[0].children[0];
  EXPECT_EQ(rectAttribute("web.inlineFragment0", span.attributes), span.frame);
}

TEST(WebInlineGeometry, AFailingReleaseFailsTheMeasurement) {
  InlinePage page(1);
  FakeSender sender;
  page.prime(sender);
  sender.failRelease = true;
  Budget budget = freshBudget();
  EXPECT_EQ(failureOf([&] { WebInlineGeometry::measure(page.snapshot.build(), kViewport, budget, sender); }),
            "CDP error -32000: release refused");
  sender.removed.insert(page.backendIDs[0]);
  EXPECT_EQ(failureOf([&] { WebInlineGeometry::measure(page.snapshot.build(), kViewport, budget, sender); }),
            "CDP error -32000: release refused");
}

TEST(WebInlineGeometry, DocumentFrameIdentity) {
  InlinePage page(1);
  CDPValue::Object snapshot = page.snapshot.build();
  const CDPValue frameIndex = *snapshot.at("documents").get<CDPValue::Array>()->front().member("frameId");
  const double index = static_cast<double>(*frameIndex.get<std::int64_t>());
  FakeSender sender;
  page.prime(sender);
  Budget budget = freshBudget();
  CDPValue::Object asNumber = replaced(snapshot, {"documents", 0, "frameId"}, CDPValue(index));
  EXPECT_EQ(fragmentsOf(WebInlineGeometry::measure(std::move(asNumber), kViewport, budget, sender)).size(), 1u);
  EXPECT_EQ(sender.commands().front().params.at("frameId"), CDPValue("MAIN"));

  // A fractional frame id is "main" to the assembly and no frame to the measurement.
  CDPValue::Object fractional = replaced(snapshot, {"documents", 0, "frameId"}, CDPValue(index + 0.5));
  EXPECT_EQ(failureOf([&] { WebInlineGeometry::measure(std::move(fractional), kViewport, budget, sender); }),
            "invalid CDP response: inline border geometry: missing inline document frame identity");
  auto strings = static_cast<std::int64_t>(snapshot.at("strings").get<CDPValue::Array>()->size());
  CDPValue::Object beyond = replaced(snapshot, {"documents", 0, "frameId"}, CDPValue(strings));
  EXPECT_EQ(failureOf([&] { WebInlineGeometry::measure(std::move(beyond), kViewport, budget, sender); }),
            "invalid CDP response: DOM snapshot: string index out of range");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
