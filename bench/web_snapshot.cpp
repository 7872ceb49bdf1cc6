// The DOM snapshot pipeline on a generated page of 10,000 elements in a real
// headless Chromium started through the test wrapper: (a) the raw snapshot
// command, from send to the decoded value, beside (b) the inline border
// measurement of that snapshot, its assembly into a tree and the web lint of
// that tree under the standard work budget. Each is the
// median of 10 runs in one browser; the program prints a, b and b/a (the
// pipeline should cost at most 1.2 times the raw snapshot).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "web/rules/web_lint.hpp"
#include "web/rules/work_budget.hpp"
#include "web/snapshot/dom_snapshot_assembly.hpp"
#include "web/snapshot/transport_command_sender.hpp"
#include "web/snapshot/web_inline_geometry.hpp"
#include "web/tests/snapshot/live_page.hpp"

namespace {

using namespace quorbelui;
using namespace quorbelui::web;
using Clock = std::chrono::steady_clock;

constexpr int kCards = 500;
constexpr int kNestedDivs = 17;  // with the section, the paragraph and the link: 20 elements a card
constexpr int kRuns = 10;
const Rect kViewport{0, 0, testing::LivePage::kWidth, testing::LivePage::kHeight};

// Half the cards on the page, half in one scroll container; each card's link
// wraps over several lines of its narrow paragraph. The link's text is the
// card's only leaf, which keeps the cross-parent overlap pairs of the web lint
// well inside its work budget.
std::string generatedPage() {
  auto appendCard = [&](std::string& html, int index) {
    const std::string n = std::to_string(index);
    html += "<section class=\"card\">";
    for (int k = 0; k < kNestedDivs; ++k) html += "<div>";
    html += "<p><a href=\"#card-" + n + "\">The details of card " + n + " over several lines</a></p>";
    for (int k = 0; k < kNestedDivs; ++k) html += "</div>";
    html += "</section>";
  };
  std::string html =
      "<!doctype html><html><head><meta charset=\"utf-8\"><title>Cards</title><style>"
      "body { margin: 0; font: 14px/18px sans-serif; }"
      ".card { margin: 4px; padding: 2px; }"
      "p { width: 120px; margin: 0; }"
      "#scroller { height: 400px; overflow: auto; }"
      "</style></head><body>";
  for (int i = 0; i < kCards / 2; ++i) appendCard(html, i);
  html += "<div id=\"scroller\">";
  for (int i = kCards / 2; i < kCards; ++i) appendCard(html, i);
  html += "</div></body></html>";
  return html;
}

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main() {
  if (!testing::testBrowserInstalled()) {
    std::puts("bench_web_snapshot: skipped: no browser behind the test wrapper");
    return 0;
  }
  testing::LivePage page;
  page.show("/cards.html", generatedPage());

  std::vector<double> snapshotTimes, pipelineTimes;
  std::size_t nodes = 0, findings = 0;
  std::int64_t measuredLinks = 0;
  for (int run = 0; run < kRuns; ++run) {
    Clock::time_point start = Clock::now();
    CDPValue::Object snapshot = page.captureSnapshot();
    snapshotTimes.push_back(millisecondsSince(start));

    start = Clock::now();
    TransportCommandSender sender(page.transport(), page.session());
    WebInlineGeometry::Budget budget;
    budget.deadline = Clock::now() + std::chrono::seconds(60);
    CDPValue::Object measured = WebInlineGeometry::measure(CDPValue::Object(snapshot), kViewport, budget, sender);
    SemanticNode tree = DOMSnapshotAssembly::assemble(measured, kViewport, {});
    nodes = tree.flattened().size();
    Quorbel quorbel = WebLint::run(std::move(tree), "web/bench", kViewport, WebLint::kStandardWorkBudget);
    pipelineTimes.push_back(millisecondsSince(start));

    benchmark::DoNotOptimize(quorbel);
    findings = quorbel.findings.size();
    measuredLinks = WebInlineGeometry::Budget{}.candidates - budget.candidates;
  }

  double a = median(snapshotTimes), b = median(pipelineTimes);
  std::printf("page: %zu tree nodes, %lld inline links measured, %zu findings, median of %d runs\n", nodes,
              static_cast<long long>(measuredLinks), findings, kRuns);
  std::printf("a  DOMSnapshot.captureSnapshot, send to decoded value: %8.1f ms\n", a);
  std::printf("b  inline measurement + assembly + web lint:           %8.1f ms\n", b);
  std::printf("b/a: %.2f (target <= 1.2)\n", b / a);
  return 0;
}
