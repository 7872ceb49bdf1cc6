// The inline measurement over a real DevTools session: a headless Chromium
// shows a wrapped inline link from a loopback server, and the measured
// snapshot assembles into a tree whose link carries one fragment per line.

#include "web/snapshot/transport_command_sender.hpp"

#include <gtest/gtest.h>

#include "platform/foundation/json_reader.hpp"
#include "testing/golden_file.hpp"
#include "web/snapshot/css_geometry.hpp"
#include "web/snapshot/dom_snapshot_assembly.hpp"
#include "web/tests/snapshot/live_page.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

using namespace std::chrono_literals;

const Rect kViewport{0, 0, quorbelui::testing::LivePage::kWidth, quorbelui::testing::LivePage::kHeight};
constexpr std::string_view kFixture = "web/tests/snapshot/fixtures/wrapped-inline-link";

const SemanticNode& onlyAnchor(const SemanticNode& root) {
  const SemanticNode* found = nullptr;
  for (const SemanticNode* node : root.flattened()) {
    const AttributeValue* tag = node->attribute("web.tag");
    if (tag && tag->stringIf() && *tag->stringIf() == "a") {
      EXPECT_EQ(found, nullptr) << "more than one link";
      found = node;
    }
  }
  if (found == nullptr) throw std::runtime_error("no link in the tree");
  return *found;
}

std::vector<Rect> inlineFragments(const SemanticNode& node) {
  std::vector<Rect> fragments;
  const AttributeValue* count = node.attribute("web.inlineFragmentCount");
  for (int k = 0; count && k < count->numberValue(); ++k)
    fragments.push_back(rectAttribute("web.inlineFragment" + std::to_string(k), node.attributes).value());
  return fragments;
}

class TransportCommandSenderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!quorbelui::testing::testBrowserInstalled()) return;
    page_ = new quorbelui::testing::LivePage();
    page_->show("/link.html", quorbelui::testing::readSourceFile(std::string(kFixture) + ".html"));
  }
  static void TearDownTestSuite() {
    delete page_;
    page_ = nullptr;
  }
  void SetUp() override {
    if (page_ == nullptr) GTEST_SKIP() << "no browser behind the test wrapper";
  }

  static quorbelui::testing::LivePage* page_;
};

quorbelui::testing::LivePage* TransportCommandSenderTest::page_ = nullptr;

TEST_F(TransportCommandSenderTest, MeasuresTheWrappedLinkLikeTheCheckedInCapture) {
  TransportCommandSender sender(page_->transport(), page_->session());
  WebInlineGeometry::Budget budget;
  budget.deadline = std::chrono::steady_clock::now() + 60s;
  CDPValue::Object measured = WebInlineGeometry::measure(page_->captureSnapshot(), kViewport, budget, sender);
  SemanticNode tree = DOMSnapshotAssembly::assemble(measured, kViewport, {});

  const SemanticNode& anchor = onlyAnchor(tree);
  std::vector<Rect> fragments = inlineFragments(anchor);
  ASSERT_GE(fragments.size(), 2u) << "the link should wrap";
  EXPECT_EQ(budget.candidates, 4096 - 1);
  EXPECT_EQ(budget.fragments, 100000 - static_cast<std::int64_t>(fragments.size()));
  for (std::size_t k = 1; k < fragments.size(); ++k) EXPECT_GT(fragments[k].y, fragments[k - 1].y);

  // The same browser on the same page measures what the checked-in capture holds.
  foundation::JsonDocument document =
      foundation::parseJson(quorbelui::testing::readSourceFile(std::string(kFixture) + ".snapshot.json"));
  SemanticNode captured = DOMSnapshotAssembly::assemble(readCDPObject(document.root(), {}), kViewport, {});
  EXPECT_EQ(fragments, inlineFragments(onlyAnchor(captured)));
}

TEST_F(TransportCommandSenderTest, CommandsGoToThePageSessionAndGiveUpWhenStopped) {
  TransportCommandSender sender(page_->transport(), page_->session());
  CDPValue::Object reply =
      sender.send("Runtime.evaluate", {{"expression", "location.pathname"}, {"returnByValue", true}}, 20s, {});
  EXPECT_EQ(quorbelui::testing::stringAt(reply, {"result", "value"}), "/link.html");

  std::stop_source stop;
  stop.request_stop();
  try {
    sender.send("Runtime.evaluate", {{"expression", "1"}}, 20s, stop.get_token());
    ADD_FAILURE() << "a stopped command was sent";
  } catch (const WebBrowserError& error) {
    EXPECT_EQ(error.errorCase(), WebBrowserError::Case::cdpRequestCancelled);
  }
}

// The measurement reads the page's animations once and keeps them for every
// chunk: a word in endless motion in the second chunk is still marked moving.
TEST_F(TransportCommandSenderTest, AnElementInEndlessMotionIsMarkedInEveryChunk) {
  const std::size_t words = WebInlineGeometry::resolutionChunkSize + 6;
  std::string html =
      "<!doctype html><style>@keyframes pulse { to { opacity: 0.5; } } .moving { animation: pulse 1s infinite; }"
      "</style><p>";
  for (std::size_t k = 0; k < words; ++k)
    html += std::string(k + 1 == words ? "<b class=moving>" : "<b>") + "word" + std::to_string(k) + "</b> ";
  // A browser of its own: its first visit, with no request of an earlier page left in flight.
  quorbelui::testing::LivePage page;
  page.show("/moving.html", html + "</p>");
  CDPValue::Object snapshot = page.captureSnapshot();
  std::vector<DOMSnapshotAssembly::InlineCandidate> candidates = DOMSnapshotAssembly::inlineCandidates(snapshot);
  ASSERT_EQ(candidates.size(), words);

  TransportCommandSender sender(page.transport(), page.session());
  WebInlineGeometry::Budget budget;
  budget.deadline = std::chrono::steady_clock::now() + 60s;
  CDPValue::Object measured = WebInlineGeometry::measure(std::move(snapshot), kViewport, budget, sender);
  const CDPValue& rows =
      measured.at("documents").get<CDPValue::Array>()->at(0).get<CDPValue::Object>()->at("quorbelInlineFragments");
  for (std::size_t k = 0; k < words; ++k) {
    const CDPValue* row = rows.member(std::to_string(candidates[k].backendID));
    ASSERT_NE(row, nullptr) << k;
    EXPECT_EQ(WebInlineGeometry::movingFragments(*row) != nullptr, k + 1 == words) << k;
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
