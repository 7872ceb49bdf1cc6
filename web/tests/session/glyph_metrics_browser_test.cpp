// The page function that measures a text's glyphs, run by a headless Chromium
// on headings whose text keeps a space at one end beside an inline badge.

#include <gtest/gtest.h>

#include <string>

#include "web/session/glyph_metrics.hpp"
#include "web/tests/snapshot/live_page.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

constexpr const char* kPage = R"html(<!doctype html>
<html><body style="margin: 0; font: 32px sans-serif">
<h1 id="after" style="font: inherit">Hover.css <a style="margin-left: -14px">v2</a></h1>
<h1 id="before" style="font: inherit"><a>v2</a> Hover.css</h1>
<h1 id="alone" style="font: inherit">Hover.css</h1>
<h1 id="spaced" style="font: inherit; letter-spacing: 2px">Hover.css <a>v2</a></h1>
</body></html>)html";

// The function's answer on the text that opens, or follows the badge in, the heading with the id.
std::vector<double> sharesOf(quorbelui::testing::LivePage& page, const std::string& id) {
  const std::string text = "(() => { const h = document.getElementById('" + id +
                           "'); return [...h.childNodes].find((n) => n.nodeType === 3 && n.data.trim()); })()";
  const std::string answer = quorbelui::testing::evaluateString(
      page.transport(), page.session(),
      "JSON.stringify((" + std::string(glyphSharesFunction()) + ").call(" + text + "))");
  std::vector<double> shares;
  std::size_t at = 1;
  while (at < answer.size() && answer[at] != ']') {
    std::size_t end = 0;
    shares.push_back(std::stod(answer.substr(at), &end));
    at += end + 1;
  }
  return shares;
}

TEST(GlyphMetricsBrowser, TheInkOfATextThatKeepsASpaceAtAnEndIsMeasuredWithinItsAdvance) {
  if (!quorbelui::testing::testBrowserInstalled()) GTEST_SKIP() << "no browser behind the test wrapper";
  quorbelui::testing::LivePage page;
  page.show("/headings.html", kPage);
  // A space of some 0.3 em ends or opens a line of about 5 em: its ink stops, or starts, that share short of the edge.
  const std::vector<double> after = sharesOf(page, "after");
  ASSERT_EQ(after.size(), 4u) << "the trailing space kept before the badge leaves the ink measured";
  EXPECT_LT(after[3], 0.96);
  const std::vector<double> before = sharesOf(page, "before");
  ASSERT_EQ(before.size(), 4u) << "the leading space kept after the badge leaves the ink measured";
  EXPECT_GT(before[2], 0.04);
  const std::vector<double> alone = sharesOf(page, "alone");
  ASSERT_EQ(alone.size(), 4u);
  EXPECT_GT(alone[3], 0.96) << "no space: the ink runs to the last glyph's edge";
  EXPECT_EQ(sharesOf(page, "spaced").size(), 2u) << "letter spacing the canvas does not set: no ink along the line";
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
