// The web channel at the speed of the browser, in one run on a real headless
// Chromium started through the test wrapper, pages served from loopback:
//   1. a settled render of a 990-element page (navigation, cards, a form, a
//      table) through the session manager, beside the settle floor: three raw
//      DOM snapshots 100 ms apart (target <= 1.2x);
//   2. the inline border measurement of a page of 1,000 inline elements,
//      beside a plain client that sends the same commands from here: one
//      isolated world, 64 resolutions in flight at a time, one function call
//      per chunk and the release (target <= 1.5x);
//   3. a verify of a 10,000-element page, which must end with a quorbel or
//      the web lint's budget text, never a deadline;
//   4. a page of 3,000 inline elements opened, rendered and verified.
// Each timing is the median of its runs.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "testing/build_paths.hpp"
#include "testing/loopback_http_server.hpp"
#include "testing/temporary_folder.hpp"
#include "web/session/web_session_manager.hpp"
#include "web/session/web_standard_hooks.hpp"
#include "web/snapshot/dom_snapshot_assembly.hpp"
#include "web/snapshot/transport_command_sender.hpp"
#include "web/snapshot/web_inline_geometry.hpp"
#include "web/tests/snapshot/live_page.hpp"

namespace {

using namespace quorbelui;
using namespace quorbelui::web;
using Clock = std::chrono::steady_clock;

constexpr int kRenderRuns = 7;
constexpr int kInlineRuns = 9;
constexpr int kWidth = 1280;
constexpr int kHeight = 800;
constexpr std::size_t kChunk = WebInlineGeometry::resolutionChunkSize;
const std::string kWrapper = testing::sourceDir() + "/web/tests/browser/scripts/test-chromium";

std::string page(const std::string& title, const std::string& style, const std::string& body) {
  return "<!doctype html><html><head><meta charset=\"utf-8\"><title>" + title +
         "</title><link rel=\"icon\" href=\"data:,\"><style>body { margin: 0; font: 14px/18px sans-serif; }" + style +
         "</style></head><body>" + body + "</body></html>";
}

// The peers' medium page: a navigation bar, cards, a form and a table, 990
// elements with html, head and body.
std::string mediumPage() {
  std::string body = "<header><nav><ul>";
  for (int i = 0; i < 20; ++i) body += "<li><a href=\"#s" + std::to_string(i) + "\">Section " + std::to_string(i) + "</a></li>";
  body += "</ul></nav></header><main><section class=\"cards\">";
  for (int i = 0; i < 76; ++i) {
    const std::string n = std::to_string(i);
    body += "<article class=\"card\"><h3>Card " + n + "</h3><p>The summary of card " + n +
            "</p><a href=\"#c" + n + "\">Read more</a><button type=\"button\">Save " + n + "</button></article>";
  }
  body += "</section><form><fieldset><legend>Details</legend>";
  for (int i = 0; i < 20; ++i) {
    const std::string n = std::to_string(i);
    body += "<div class=\"field\"><label for=\"f" + n + "\">Field " + n + "</label><input id=\"f" + n +
            "\" name=\"f" + n + "\"></div>";
  }
  body += "<button type=\"submit\">Send</button></fieldset></form><table><thead><tr>";
  for (int c = 0; c < 6; ++c) body += "<th>Column " + std::to_string(c) + "</th>";
  body += "</tr></thead><tbody>";
  for (int r = 0; r < 69; ++r) {
    body += "<tr>";
    for (int c = 0; c < 6; ++c) body += "<td>" + std::to_string(r * 6 + c) + "</td>";
    body += "</tr>";
  }
  body += "</tbody></table></main><footer>End of page</footer>";
  return page("Medium", ".card { display: inline-block; width: 180px; margin: 4px; } table { border-collapse: collapse; }",
              body);
}

// Paragraphs of short bold words, `count` inline elements in all.
std::string inlinePage(int count) {
  std::string body;
  for (int i = 0; i < count; ++i) {
    if (i % 50 == 0) body += i == 0 ? "<p>" : "</p><p>";
    body += "The <b>word " + std::to_string(i) + "</b> ";
  }
  body += "</p>";
  return page("Inline", "p { width: 700px; margin: 4px; }", body);
}

// Cards of nested blocks, 10,000 elements with html, head and body.
std::string largePage() {
  std::string body;
  for (int i = 0; i < 999; ++i) {
    body += "<section class=\"card\">";
    for (int k = 0; k < 7; ++k) body += "<div>";
    body += "<p><span>Entry " + std::to_string(i) + "</span></p>";
    for (int k = 0; k < 7; ++k) body += "</div>";
    body += "</section>";
  }
  body += "<div><p>End</p><p>of the list</p></div>";
  return page("Large", ".card { margin: 2px; }", body);
}

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::int64_t elementCount(WebSession& session) {
  const CDPValue::Object answer = session.transport().send(
      "Runtime.evaluate", {{"expression", "document.getElementsByTagName('*').length"}, {"returnByValue", true}},
      session.commandTimeout(), session.pageSessionID(), {});
  const CDPValue* value = answer.at("result").member("value");
  return value && value->get<std::int64_t>() ? *value->get<std::int64_t>() : -1;
}

// Three raw snapshots 100 ms apart: the least a settled capture costs.
void settleFloor(WebSession& session) {
  for (int k = 0; k < 3; ++k) {
    if (k > 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    benchmark::DoNotOptimize(session.transport().send("DOMSnapshot.captureSnapshot", testing::captureSnapshotParams(),
                                                      session.commandTimeout(), session.pageSessionID(), {}));
  }
}

// The inline measurement's protocol sent by hand on a live page.
void plainInlineClient(CDPTransport& transport, const std::string& session, const std::string& frame,
                       const std::vector<std::int64_t>& backendIDs) {
  const auto timeout = std::chrono::seconds(30);
  const CDPValue::Object world = transport.send(
      "Page.createIsolatedWorld", {{"frameId", frame}, {"worldName", "plain"}}, timeout, session, {});
  const std::int64_t context = *world.at("executionContextId").get<std::int64_t>();
  const std::string group = "plain-client";
  for (std::size_t start = 0; start < backendIDs.size(); start += kChunk) {
    std::vector<CDPCommand> resolutions;
    for (std::size_t k = start; k < std::min(backendIDs.size(), start + kChunk); ++k)
      resolutions.push_back({"DOM.resolveNode",
                             {{"backendNodeId", backendIDs[k]}, {"executionContextId", context}, {"objectGroup", group}}});
    CDPValue::Array arguments{CDPValue::Object{{"value", 100000}}};
    for (const CDPValue::Object& answer : transport.sendAll(resolutions, timeout, session, {}))
      arguments.emplace_back(CDPValue::Object{{"objectId", *answer.at("object").member("objectId")}});
    benchmark::DoNotOptimize(transport.send(
        "Runtime.callFunctionOn",
        {{"functionDeclaration",
          "function(limit, ...elements) { return elements.map(e => Array.from(e.getClientRects(), r => [r.x, r.y, "
          "r.width, r.height])); }"},
         {"executionContextId", context},
         {"arguments", std::move(arguments)},
         {"returnByValue", true},
         {"objectGroup", group}},
        timeout, session, {}));
  }
  transport.send("Runtime.releaseObjectGroup", {{"objectGroup", group}}, timeout, session, {});
}

void renderAgainstFloor(WebSessionManager& manager, const std::string& url) {
  manager.open("medium", url, kWidth, kHeight);
  const std::shared_ptr<WebSession> session = manager.liveSession("medium");
  std::vector<double> renders, floors;
  std::size_t nodes = 0;
  for (int run = 0; run < kRenderRuns; ++run) {
    Clock::time_point start = Clock::now();
    settleFloor(*session);
    floors.push_back(millisecondsSince(start));
    start = Clock::now();
    const SemanticNode tree = manager.render("medium");
    renders.push_back(millisecondsSince(start));
    nodes = tree.flattened().size();
  }
  const double a = median(floors), b = median(renders);
  std::printf("1. medium page: %lld elements, %zu tree nodes, median of %d runs\n",
              static_cast<long long>(elementCount(*session)), nodes, kRenderRuns);
  std::printf("   a  settle floor, three raw snapshots 100 ms apart: %8.1f ms\n", a);
  std::printf("   b  settled web render:                            %8.1f ms\n", b);
  std::printf("   b/a: %.2f (target <= 1.2)\n", b / a);
  manager.close("medium");
}

void inlineAgainstPlainClient(const std::string& html) {
  testing::LivePage live;
  live.show("/inline.html", html);
  const Rect viewport{0, 0, testing::LivePage::kWidth, testing::LivePage::kHeight};
  const CDPValue::Object snapshot = live.captureSnapshot();
  std::vector<std::int64_t> backendIDs;
  std::string frame;
  for (const DOMSnapshotAssembly::InlineCandidate& candidate : DOMSnapshotAssembly::inlineCandidates(snapshot)) {
    backendIDs.push_back(candidate.backendID);
    frame = candidate.frame;
  }
  std::vector<double> measured, plain;
  for (int run = 0; run < kInlineRuns; ++run) {
    Clock::time_point start = Clock::now();
    plainInlineClient(live.transport(), live.session(), frame, backendIDs);
    plain.push_back(millisecondsSince(start));
    start = Clock::now();
    TransportCommandSender sender(live.transport(), live.session());
    WebInlineGeometry::Budget budget;
    budget.deadline = Clock::now() + std::chrono::seconds(60);
    benchmark::DoNotOptimize(WebInlineGeometry::measure(CDPValue::Object(snapshot), viewport, budget, sender));
    measured.push_back(millisecondsSince(start));
  }
  const double a = median(plain), b = median(measured);
  std::printf("2. inline page: %zu inline elements measured, median of %d runs\n", backendIDs.size(), kInlineRuns);
  std::printf("   a  plain client, same protocol:                   %8.1f ms\n", a);
  std::printf("   b  inline border measurement:                     %8.1f ms\n", b);
  std::printf("   b/a: %.2f (target <= 1.5)\n", b / a);
}

// The outcome of one operation as a user reads it: the status or the error.
template <class Operation>
std::string outcome(Operation operation, double& milliseconds) {
  const Clock::time_point start = Clock::now();
  std::string text;
  try {
    text = operation();
  } catch (const std::exception& error) {
    text = std::string("error: ") + error.what();
  }
  milliseconds = millisecondsSince(start);
  return text;
}

std::string statusOf(const Quorbel& quorbel) {
  return std::string(quorbel.status == Quorbel::Status::pass ? "PASS" : "FAIL") + ", " +
         std::to_string(quorbel.findings.size()) + " findings";
}

void openRenderVerify(WebSessionManager& manager, const char* label, const std::string& profile,
                      const std::string& url) {
  double opened = 0, rendered = 0, verified = 0;
  const std::string open = outcome(
      [&] {
        manager.open(profile, url, kWidth, kHeight);
        return std::string("opened");
      },
      opened);
  const std::string render = outcome(
      [&] { return std::to_string(manager.render(profile).flattened().size()) + " tree nodes"; }, rendered);
  const std::string verify = outcome([&] { return statusOf(manager.verify(profile, std::nullopt)); }, verified);
  std::printf("%s\n   open:   %s (%.0f ms)\n   render: %s (%.0f ms)\n   verify: %s (%.0f ms)\n", label, open.c_str(),
              opened, render.c_str(), rendered, verify.c_str(), verified);
  try {
    manager.close(profile);
  } catch (...) {
  }
}

}  // namespace

int main() {
  if (!testing::testBrowserInstalled()) {
    std::puts("bench_web_capture: skipped: no browser behind the test wrapper");
    return 0;
  }
  testing::TemporaryFolder folder{"quorbelui-web-capture"};
  testing::LoopbackHttpServer server;
  server.setPage("/medium.html", mediumPage());
  server.setPage("/large.html", largePage());
  server.setPage("/inline-3000.html", inlinePage(3000));
  WebSessionManager manager(folder.path(), {{"QUORBELUI_WEB_BROWSER", kWrapper}}, standardWebSessionHooks());

  renderAgainstFloor(manager, server.url("/medium.html"));
  inlineAgainstPlainClient(inlinePage(1000));
  openRenderVerify(manager, "3. large page, 10,000 elements", "large", server.url("/large.html"));
  openRenderVerify(manager, "4. inline page, 3,000 inline elements", "inline", server.url("/inline-3000.html"));
  manager.closeAll();
  return 0;
}
