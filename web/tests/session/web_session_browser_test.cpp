// Sessions of a real headless Chromium (through the test wrapper) on loopback
// pages, opened, listed and closed through the manager.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <thread>

#include <gtest/gtest.h>

#include "testing/build_paths.hpp"
#include "testing/loopback_http_server.hpp"
#include "testing/temporary_folder.hpp"
#include "web/session/web_outcome.hpp"
#include "web/session/web_session_manager.hpp"
#include "web/session/web_standard_hooks.hpp"
#include "web/session/web_targets.hpp"
#include "web/snapshot/web_attribute_keys.hpp"
#include "web/tests/session/fake_session.hpp"
#include "web/tests/browser/test_browser.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::failureText;


WebSessionHooks testHooks() { return standardWebSessionHooks(); }

// Gone or a zombie: a killed browser waits for its guardian to reap it.
bool processGone(pid_t pid, std::chrono::seconds within) {
  const auto deadline = std::chrono::steady_clock::now() + within;
  while (std::chrono::steady_clock::now() < deadline) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return true;
    const std::size_t end = line.rfind(')');
    if (end != std::string::npos && end + 2 < line.size() && line[end + 2] == 'Z') return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

TEST(WebSessionBrowser, OpensListsSurvivesAKilledBrowserAndClosesEverything) {
  quorbelui::testing::TemporaryFolder folder;
  quorbelui::testing::LoopbackHttpServer server;
  server.setPage("/form.html",
                 "<!doctype html><html><head><link rel=\"icon\" href=\"data:,\"></head>"
                 "<body><input id=\"name\" value=\"x\"></body></html>");
  const EnvironmentTable environment{{"QUORBELUI_WEB_BROWSER", quorbelui::testing::kTestBrowser}};
  WebSessionManager manager(folder.path(), environment, testHooks());

  const WebSessionInfo opened = manager.open("t", server.url("/form.html") + "?token=1#part", 800, 600);
  EXPECT_EQ(opened.profile, "t");
  EXPECT_GT(opened.pid, 0);
  EXPECT_EQ(opened.url, server.url("/form.html"));
  EXPECT_EQ(manager.list(), std::vector<WebSessionInfo>{opened});
  EXPECT_EQ(std::filesystem::status(folder.path() / "t").permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);

  // A second holder of the profile is refused while the first lives.
  WebSessionManager other(folder.path(), environment, testHooks());
  EXPECT_EQ(failureText([&] { other.open("t", server.url("/form.html"), 800, 600); }),
            WebBrowserError::profileInUse("t", ::getpid()).what());

  // The same profile again reuses the browser.
  EXPECT_EQ(manager.open("t", server.url("/form.html"), 800, 600).pid, opened.pid);

  ::kill(opened.pid, SIGKILL);
  ASSERT_TRUE(processGone(opened.pid, std::chrono::seconds(10)));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!manager.list().empty() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(manager.list().empty());
  EXPECT_EQ(failureText([&] { manager.navigate("t", server.url("/form.html")); }), "no open web session for profile t");

  const WebSessionInfo again = manager.open("t", server.url("/form.html"), 800, 600);
  EXPECT_NE(again.pid, opened.pid);
  EXPECT_TRUE(manager.closeAll().empty());
  EXPECT_TRUE(processGone(again.pid, std::chrono::seconds(10)));
  EXPECT_FALSE(std::filesystem::exists(ProfileRegistry(folder.path()).lockPath("t")));
  EXPECT_TRUE(manager.list().empty());
}

const SemanticNode* nodeWith(const SemanticNode& tree, std::string_view key, const std::string& value) {
  for (const SemanticNode* node : tree.flattened())
    if (const AttributeValue* found = node->attribute(key); found && found->description() == value) return node;
  return nullptr;
}

TEST(WebSessionBrowser, RendersTheOutOfProcessFrameAndWrappedLinksIntoThePageTree) {
  quorbelui::testing::TemporaryFolder folder;
  quorbelui::testing::LoopbackHttpServer server;
  const std::string frameURL = "http://localhost:" + std::to_string(server.port()) + "/frame.html";
  server.setPage("/main.html",
                 "<!doctype html><html><head><link rel=\"icon\" href=\"data:,\"></head><body>"
                 "<p style=\"width:140px\">Before <a id=\"wrapped\" href=\"#x\">a link whose words wrap over "
                 "several lines</a> after.</p><iframe src=\"" +
                     frameURL + "\" width=\"300\" height=\"120\"></iframe></body></html>");
  server.setPage("/frame.html",
                 "<!doctype html><html><head><link rel=\"icon\" href=\"data:,\"></head>"
                 "<body><button id=\"inside\">Inside</button></body></html>");
  WebSessionManager manager(folder.path(), {{"QUORBELUI_WEB_BROWSER", quorbelui::testing::kTestBrowser}}, testHooks());
  manager.open("t", server.url("/main.html"), 800, 600);

  const SemanticNode tree = manager.render("t");
  const std::shared_ptr<WebSession> session = manager.liveSession("t");
  const std::map<std::string, std::string> remote = session->remoteSessions();
  ASSERT_EQ(remote.size(), 1u);
  const auto& [frameTarget, frameSession] = *remote.begin();
  EXPECT_EQ(session->frameSessions().at(frameTarget), frameSession);

  const SemanticNode* button = nodeWith(tree, keys::elementID, "inside");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->attribute(keys::frame)->description(), frameTarget);
  const SemanticNode* link = nodeWith(tree, keys::elementID, "wrapped");
  ASSERT_NE(link, nullptr);
  const AttributeValue* fragments = link->attribute(keys::inlineFragmentCount);
  ASSERT_NE(fragments, nullptr);
  EXPECT_GE(std::stod(fragments->description()), 2);
  for (std::string_view key :
       {keys::motionReducedMotionRequested, keys::motionPrefersReducedMotionMatch, keys::motionHasActiveAnimation})
    EXPECT_EQ(tree.attribute(key) ? tree.attribute(key)->description() : "absent", "false") << key;

  // Without frame targets the settle measures only the capture it keeps: the
  // fragments are there all the same. A turned card carries its quad (its turned ::before, no element, with it), a
  // face seen from behind is turned away.
  server.setPage("/plain.html",
                 "<!doctype html><html><head><link rel=\"icon\" href=\"data:,\"><style>#turned::before{"
                 "content:'';display:block;width:9px;height:9px;transform:rotate(30deg)}</style></head><body>"
                 "<p style=\"width:140px\">Before <a id=\"wrapped\" href=\"#x\">a link whose words<wbr id=\"break\"> wrap "
                 "over several lines</a> after.</p><div id=\"turned\" style=\"margin:40px;width:60px;height:60px;"
                 "transform:rotate(45deg)\">Turned</div><div id=\"away\" style=\"width:60px;height:60px;"
                 "transform:rotateY(180deg);backface-visibility:hidden\">Away</div></body></html>");
  manager.open("t", server.url("/plain.html"), 800, 600);
  const SemanticNode plain = manager.render("t");
  const SemanticNode* plainLink = nodeWith(plain, keys::elementID, "wrapped");
  ASSERT_NE(plainLink, nullptr);
  const AttributeValue* plainFragments = plainLink->attribute(keys::inlineFragmentCount);
  ASSERT_NE(plainFragments, nullptr);
  EXPECT_GE(std::stod(plainFragments->description()), 2);
  // A line-break opportunity lays out no box: it is measured without fragments, and the others all the same.
  const SemanticNode* lineBreak = nodeWith(plain, keys::elementID, "break");
  ASSERT_NE(lineBreak, nullptr);
  const AttributeValue* breakFragments = lineBreak->attribute(keys::inlineFragmentCount);
  EXPECT_EQ(breakFragments ? breakFragments->description() : "absent", "0");
  const SemanticNode* turnedNode = nodeWith(plain, keys::elementID, "turned");
  const SemanticNode* awayNode = nodeWith(plain, keys::elementID, "away");
  ASSERT_TRUE(turnedNode && awayNode);
  const SemanticNode& turned = *turnedNode;
  ASSERT_NE(turned.attribute("web.quad0"), nullptr) << "the turned card has no quad";
  // Its first corner, turned 45 degrees, is the top of the diamond: the middle of the box's upper edge.
  EXPECT_NEAR(*turned.attribute("web.quad0")->numberValue(), turned.frame.x + turned.frame.width / 2, 0.5);
  EXPECT_NEAR(*turned.attribute("web.quad1")->numberValue(), turned.frame.y, 0.5);
  EXPECT_EQ(turned.attribute(keys::turnedAway), nullptr);
  const AttributeValue* away = awayNode->attribute(keys::turnedAway);
  EXPECT_EQ(away ? away->description() : "absent", "true");
  EXPECT_TRUE(manager.closeAll().empty());
}

// A loopback port that takes connections and never answers them.
struct SilentListener {
  int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  int port = 0;
  SilentListener() {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(socket, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(socket, 16) != 0 ||
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      throw std::runtime_error("cannot listen on loopback");
    port = ntohs(address.sin_port);
  }
  ~SilentListener() { ::close(socket); }
};

TEST(WebSessionBrowser, AHeldRequestKeepsThePageFromSettling) {
  quorbelui::testing::TemporaryFolder folder;
  quorbelui::testing::LoopbackHttpServer server;
  const SilentListener held;
  server.setPage("/held.html",
                 "<!doctype html><html><head><link rel=\"icon\" href=\"data:,\"></head><body>"
                 "<script>fetch('http://127.0.0.1:" +
                     std::to_string(held.port) + "/never').catch(() => {});</script></body></html>");
  WebSessionManager manager(folder.path(), {{"QUORBELUI_WEB_BROWSER", quorbelui::testing::kTestBrowser}}, testHooks());
  EXPECT_EQ(failureText([&] { manager.open("t", server.url("/held.html"), 800, 600); }),
            "web operation unavailable: page did not finish loading and settle within 10 seconds");
  EXPECT_TRUE(manager.closeAll().empty());
  EXPECT_TRUE(manager.list().empty());
}

// A request the previous page left open, which the browser never reports
// ended, does not keep the next page of the session from settling; a
// WebSocket whose handshake is never answered does not keep its own page
// loading, while a page whose request stays open still ends in the settle error.
TEST(WebSessionBrowser, ARequestLeftOpenByThePreviousPageDoesNotHoldTheNextOne) {
  quorbelui::testing::TemporaryFolder folder;
  quorbelui::testing::LoopbackHttpServer server;
  const SilentListener held;
  const std::string head = "<!doctype html><html><head><link rel=\"icon\" href=\"data:,\"></head><body>";
  const std::string silent = "127.0.0.1:" + std::to_string(held.port);
  server.setPage("/socket.html", head + "<p>socket</p><script>new WebSocket('ws://" + silent + "/ws');</script></body></html>");
  server.setPage("/held.html", head + "<script>fetch('http://" + silent + "/never').catch(() => {});</script></body></html>");
  server.setPage("/plain.html", head + "<p>plain</p></body></html>");
  WebSessionHooks hooks = testHooks();
  hooks.timeoutScale = 0.3;
  WebSessionManager manager(folder.path(), {{"QUORBELUI_WEB_BROWSER", quorbelui::testing::kTestBrowser}}, hooks);
  manager.open("t", server.url("/socket.html"), 800, 600);
  EXPECT_EQ(manager.verify("t", "socket").status, Quorbel::Status::pass);
  EXPECT_EQ(failureText([&] { manager.open("t", server.url("/held.html"), 800, 600); }),
            "web operation unavailable: page did not finish loading and settle within 3 seconds");
  manager.open("t", server.url("/plain.html"), 800, 600);
  EXPECT_EQ(manager.verify("t", "plain").status, Quorbel::Status::pass);
  EXPECT_TRUE(manager.closeAll().empty());
}

TEST(WebSessionBrowser, LaunchRefusesViewportsOutsideTheRangeBeforeLocking) {
  quorbelui::testing::TemporaryFolder folder;
  const ProfileRegistry registry(folder.path());
  const auto held = ProfileLock::acquire("t", registry);
  for (const std::pair<int, int>& size : std::vector<std::pair<int, int>>{{99, 600}, {800, 8193}})
    EXPECT_EQ(
        failureText([&] {
          WebSession::launch({"t", "http://127.0.0.1:1/", registry, {}, size.first, size.second, false}, testHooks());
        }),
        "web operation unavailable: viewport must be 100...8192 CSS pixels");
  EXPECT_EQ(failureText([&] {
              WebSession::launch({"t", "ftp://127.0.0.1/", registry, {}, 800, 600, false}, testHooks());
            }),
            "web operation unavailable: URL must use http, https, or file without embedded credentials");
}

const std::string kPageHead = "<!doctype html><html><head><link rel=\"icon\" href=\"data:,\"></head>";

const SemanticNode& nodeNamed(const SemanticNode& tree, const std::string& elementID) {
  const SemanticNode* node = nodeWith(tree, keys::elementID, elementID);
  if (node == nullptr) throw std::runtime_error("no element #" + elementID + " in the capture");
  return *node;
}

bool shows(const Quorbel& quorbel, const std::string& text) {
  return quorbel.tree && treeContainsVisibleText(text, *quorbel.tree);
}

// A page the server changed since the last visit is judged as served now,
// even when the server let the browser keep the old one for an hour.
TEST(WebSessionBrowser, OpensThePageAsServedNowNotACopyTheBrowserKept) {
  quorbelui::testing::TemporaryFolder folder;
  quorbelui::testing::LoopbackHttpServer server;
  server.setCacheControl("max-age=3600");
  server.setPage("/page.html", kPageHead + "<body><p>first edition</p></body></html>");
  WebSessionManager manager(folder.path(), {{"QUORBELUI_WEB_BROWSER", quorbelui::testing::kTestBrowser}}, testHooks());
  manager.open("t", server.url("/page.html"), 800, 600);
  EXPECT_TRUE(shows(manager.verify("t", "first edition"), "first edition"));

  server.setPage("/page.html", kPageHead + "<body><p>second edition</p></body></html>");
  manager.open("t", server.url("/page.html"), 800, 600);
  EXPECT_TRUE(shows(manager.verify("t", "second edition"), "second edition"));
  EXPECT_TRUE(manager.closeAll().empty());
}

TEST(WebSessionBrowser, VerifiesTypesPressesKeysAndClicksInsideAnOutOfProcessFrame) {
  quorbelui::testing::TemporaryFolder folder;
  quorbelui::testing::LoopbackHttpServer server;
  // The echo spells the field's value out letter by letter, so that what it
  // shows is not the typed secret.
  server.setPage("/form.html",
                 kPageHead +
                     "<body><h1>Form page</h1><input id=\"field\" value=\"old\" oninput=\""
                     "document.getElementById('echo').textContent = '<' + this.value.split('').join('-') + '>'\">"
                     "<p id=\"echo\">untouched</p><iframe src=\"http://localhost:" +
                     std::to_string(server.port()) +
                     "/frame.html\" width=\"300\" height=\"120\"></iframe></body></html>");
  server.setPage("/frame.html", kPageHead +
                                    "<body><button id=\"inside\" onclick=\"document.getElementById('out').textContent "
                                    "= 'frame clicked'\">Inside</button><p id=\"out\">waiting</p></body></html>");
  WebSessionManager manager(folder.path(), {{"QUORBELUI_WEB_BROWSER", quorbelui::testing::kTestBrowser}}, testHooks());
  manager.open("t", server.url("/form.html"), 800, 600);

  const Quorbel verified = manager.verify("t", "Form page");
  EXPECT_EQ(verified.scenario, "web/t");
  EXPECT_EQ(verified.status, Quorbel::Status::pass);

  const SemanticNode tree = manager.render("t");
  const std::string field = nodeNamed(tree, "field").id;
  const std::string inside = nodeNamed(tree, "inside").id;

  // Typing replaces the old value; the typed text is a secret from then on.
  EXPECT_TRUE(shows(manager.act("t", TypeAction{field, "new"}, "<n-e-w>"), "<n-e-w>"));
  EXPECT_EQ(manager.liveSession("t")->secrets(), std::vector<std::string>{"new"});
  manager.act("t", KeyAction{std::nullopt, "ArrowLeft", {}}, "<n-e-w>");
  EXPECT_TRUE(shows(manager.act("t", KeyAction{std::nullopt, ".", {}}, "<n-e-.-w>"), "<n-e-.-w>"));

  const Quorbel clicked = manager.act("t", ClickAction{inside}, "frame clicked");
  EXPECT_TRUE(shows(clicked, "frame clicked"));
  EXPECT_TRUE(clicked.delta.has_value() && !clicked.delta->isEmpty());

  const Quorbel unasserted = manager.act("t", ClickAction{inside}, std::nullopt);
  EXPECT_EQ(unasserted.status, Quorbel::Status::fail);
  ASSERT_FALSE(unasserted.findings.empty());
  EXPECT_EQ(unasserted.findings.back().rule, "web-outcome-unasserted");
  EXPECT_TRUE(unasserted.delta.has_value());
  EXPECT_TRUE(manager.closeAll().empty());
}

TEST(WebSessionBrowser, RefusesACoveredButtonAndProbesTheScrolledPageAtTheRightPoint) {
  quorbelui::testing::TemporaryFolder folder;
  quorbelui::testing::LoopbackHttpServer server;
  const std::string box = "position:absolute;left:20px;width:120px;height:40px;";
  server.setPage("/scrolled.html", kPageHead +
                                       "<body style=\"margin:0;height:3000px\" onload=\"scrollTo(0, 1000)\">"
                                       "<button id=\"covered\" style=\"" +
                                       box +
                                       "top:1100px\">Covered</button>"
                                       "<div id=\"cover\" style=\"position:absolute;left:0;top:1080px;width:300px;"
                                       "height:100px;background:rgba(0,0,0,0.4)\"></div>"
                                       "<button id=\"free\" style=\"" +
                                       box + "top:1300px\">Free</button></body></html>");
  WebSessionManager manager(folder.path(), {{"QUORBELUI_WEB_BROWSER", quorbelui::testing::kTestBrowser}}, testHooks());
  manager.open("t", server.url("/scrolled.html"), 800, 600);

  const SemanticNode tree = manager.render("t");
  const SemanticNode& covered = nodeNamed(tree, "covered");
  const SemanticNode& free = nodeNamed(tree, "free");
  EXPECT_EQ(covered.frame.y, 100);
  EXPECT_EQ(failureText([&] { manager.act("t", ClickAction{covered.id}, std::nullopt); }),
            "web operation unavailable: target is covered by another element");

  const SemanticNode again = manager.render("t");
  const std::shared_ptr<WebSession> session = manager.liveSession("t");
  const SemanticNode annotated = session->operate({}, [&] {
    return probeHitTests(*session, again, {covered.id, free.id}, {});
  });
  const auto flags = [&](const std::string& elementID) {
    const SemanticNode& node = nodeNamed(annotated, elementID);
    const AttributeValue* measured = node.attribute(keys::hitTestMeasured);
    const AttributeValue* occluded = node.attribute(keys::hitTestOccluded);
    return (measured ? measured->description() : "-") + "/" + (occluded ? occluded->description() : "-");
  };
  EXPECT_EQ(flags("covered"), "true/true");
  EXPECT_EQ(flags("free"), "true/false");
  EXPECT_TRUE(manager.closeAll().empty());
}

// The id attribute of each element by its node's id (or path), and with `texts` its texts as "<id> text".
std::map<std::string, std::string> elementNames(const SemanticNode& tree, bool texts) {
  std::map<std::string, std::string> names;
  for (const SemanticNode* node : tree.flattened())
    if (const AttributeValue* id = node->attribute(keys::elementID)) {
      names[node->id.empty() ? node->structuralPath : node->id] = id->description();
      if (texts)
        for (const SemanticNode& child : node->children)
          if (child.role.kind() == Role::Kind::text) names[child.id] = id->description() + " text";
    }
  return names;
}

// Boxes that show only faces, drawn over each other or cut by a clip, hide nothing anyone reads: a strip drawn
// under a fixed menu over a decorative band, panels stacked under a chart's border, a square cut to a corner. A
// decoration laid over a heading's text is still reported.
TEST(WebSessionBrowser, FacesOverFacesOrCutHideNothingButADecorationOverTextIsReported) {
  quorbelui::testing::TemporaryFolder folder;
  quorbelui::testing::LoopbackHttpServer server;
  const std::string panel = "position:absolute;left:-2px;top:-2px;width:304px;height:154px;border-left:1px solid #ccc";
  server.setPage(
      "/faces.html",
      kPageHead +
          "<body style=\"margin:0\">"
          "<nav style=\"position:fixed;top:0;right:0;width:160px;height:40px;background:#222\">"
          "<a href=\"#\" style=\"color:#fff\">Home</a></nav>"
          "<div id=\"band\" style=\"position:absolute;left:0;top:60px;width:600px;height:30px;background:#eee\"></div>"
          "<div id=\"strip\" style=\"position:absolute;left:0;top:0;width:24px;height:400px;background:#888\"></div>"
          "<div id=\"chart\" style=\"position:absolute;left:40px;top:120px;width:300px;height:150px;overflow:hidden;"
          "border:1px solid #999\"><div id=\"grid\" style=\"" +
          panel + "\"></div><div id=\"plot\" style=\"" + panel +
          "\"></div></div>"
          "<div id=\"corner\" style=\"position:absolute;left:400px;top:120px;width:40px;height:40px;overflow:hidden\">"
          "<div id=\"square\" style=\"position:relative;left:20px;top:20px;width:40px;height:40px;background:#36f\">"
          "</div></div>"
          "<h1 id=\"title\" style=\"position:absolute;left:40px;top:300px;margin:0\">Quarterly figures</h1>"
          "<div id=\"veil\" style=\"position:absolute;left:30px;top:305px;width:400px;height:20px;"
          "background:rgba(255,200,0,0.5);pointer-events:none\"></div></body></html>");
  WebSessionManager manager(folder.path(), {{"QUORBELUI_WEB_BROWSER", quorbelui::testing::kTestBrowser}}, testHooks());
  manager.open("t", server.url("/faces.html"), 800, 600);
  const Quorbel verified = manager.verify("t", "Quarterly figures");
  ASSERT_TRUE(verified.tree);
  std::map<std::string, std::string> names = elementNames(*verified.tree, false);
  std::vector<std::string> reported;
  for (const Finding& finding : verified.findings)
    if (names.contains(finding.nodeID)) reported.push_back(names[finding.nodeID] + " " + finding.rule);
  EXPECT_EQ(reported, (std::vector<std::string>{"veil web-paint-unverified"}));
  EXPECT_TRUE(manager.closeAll().empty());
}

// Boxes a script parks beside the page: an empty box that scrolls, measuring a scroll bar, and one holding an
// empty box show nothing and are not offscreen; a box of text, a coloured box and a lost button are.
TEST(WebSessionBrowser, OnlyWhatShowsSomethingIsOffscreenBesideThePage) {
  quorbelui::testing::TemporaryFolder folder;
  quorbelui::testing::LoopbackHttpServer server;
  auto parked = [](const char* id, const std::string& style, const char* content = "") {
    return std::string("<div id=\"") + id + "\" style=\"position:absolute;top:-1000px;width:200px;height:200px;" +
           style + "\">" + content + "</div>";
  };
  server.setPage("/parked.html",
                 kPageHead + "<body><h1>Settings</h1>" + parked("measure", "left:-1000px;overflow:scroll") +
                     parked("gauge", "left:-750px;width:100px;height:100px;overflow:scroll",
                            "<div style=\"height:300px\"></div>") +
                     parked("note", "left:-500px", "Parked words") +
                     parked("swatch", "left:-250px;background:#e91e63") +
                     "<button id=\"lost\" style=\"position:absolute;top:2000px;left:-500px\">Lost</button>"
                     "</body></html>");
  WebSessionManager manager(folder.path(), {{"QUORBELUI_WEB_BROWSER", quorbelui::testing::kTestBrowser}}, testHooks());
  manager.open("t", server.url("/parked.html"), 800, 600);
  const Quorbel verified = manager.verify("t", "Settings");
  ASSERT_TRUE(verified.tree);
  // Each offscreen finding by the id of its element, its text named after the element.
  std::map<std::string, std::string> names = elementNames(*verified.tree, true);
  std::vector<std::string> offscreen;
  for (const Finding& finding : verified.findings)
    if (finding.rule == "offscreen")
      offscreen.push_back(names.contains(finding.nodeID) ? names[finding.nodeID] : finding.nodeID);
  EXPECT_EQ(offscreen, (std::vector<std::string>{"note", "note text", "swatch", "lost", "lost text"}));
  EXPECT_TRUE(manager.closeAll().empty());
}

// A link in a box that hops without end, resting between hops: whether a capture lands in a rest or in a hop, its
// line boxes are kept and the page is judged the same every time, and a link that holds still is measured too.
// Were the hop taken for a page that failed to hold still, every inline element would be left out now and then.
TEST(WebSessionBrowser, AnInlineElementInEndlessMotionIsMeasuredAndJudgedTheSameEveryTime) {
  quorbelui::testing::TemporaryFolder folder;
  quorbelui::testing::LoopbackHttpServer server;
  server.setPage("/hop.html",
                 kPageHead +
                     "<style>@keyframes hop{0%,10%,90%,100%{transform:translateY(0)}50%{transform:translateY(-60px)}}"
                     "</style><body><h1>Welcome</h1><p>Read the <a id=\"still\" href=\"#a\">guide</a> first.</p>"
                     "<div style=\"position:absolute;left:40px;top:300px;animation:hop 2s infinite\">"
                     "<a id=\"moving\" href=\"#b\">Scroll down</a></div>"
                     // Each frame keeps the page busy, as a loaded machine does, so that a capture's snapshot and
                     // its measurement fall in different frames of the hop.
                     "<script>(function busy(){const t=performance.now();while(performance.now()-t<12);"
                     "requestAnimationFrame(busy)})()</script></body></html>");
  WebSessionManager manager(folder.path(), {{"QUORBELUI_WEB_BROWSER", quorbelui::testing::kTestBrowser}}, testHooks());
  manager.open("t", server.url("/hop.html"), 800, 600);
  std::optional<std::vector<std::string>> first;
  for (int run = 0; run < 6; ++run) {
    const Quorbel verified = manager.verify("t", "Welcome");
    ASSERT_TRUE(verified.tree);
    std::vector<std::string> findings;
    for (const Finding& finding : verified.findings) findings.push_back(finding.rule + " " + finding.message);
    std::map<std::string, const SemanticNode*> links;
    for (const SemanticNode* node : verified.tree->flattened())
      if (const AttributeValue* id = node->attribute(keys::elementID)) links[id->description()] = node;
    for (const char* id : {"still", "moving"}) {
      ASSERT_TRUE(links.contains(id)) << id;
      EXPECT_EQ(links[id]->attribute(keys::inlineUnmeasured), nullptr) << id << " in run " << run;
      EXPECT_NE(links[id]->attribute(keys::inlineFragmentCount), nullptr) << id << " in run " << run;
    }
    if (!first) first = findings;
    EXPECT_EQ(findings, *first) << "run " << run;
  }
  EXPECT_TRUE(manager.closeAll().empty());
}

TEST(WebSessionBrowser, RecordsTrustedClicksAndChangesInAWorldThePageCannotReach) {
  quorbelui::testing::TemporaryFolder folder;
  quorbelui::testing::LoopbackHttpServer server;
  server.setPage(
      "/record.html",
      kPageHead +
          "<body><input id=\"a b\"><button data-testid='x\"y' "
          "onclick=\"document.getElementById('other').click()\">Press</button><span id=\"other\">other</span>"
          "<script>window.__quorbeluiRecorderInstalled = true;"
          "window.__quorbeluiRecordedEvents = ['click:#forged'];</script></body></html>");
  WebSessionManager manager(folder.path(), {{"QUORBELUI_WEB_BROWSER", quorbelui::testing::kTestBrowser}}, testHooks());
  manager.open("t", server.url("/record.html"), 800, 600);

  EXPECT_TRUE(manager.observeRecordedActions("t", 0).empty());
  const SemanticNode tree = manager.render("t");
  std::string button;
  for (const SemanticNode* node : tree.flattened())
    if (node->role.kind() == Role::Kind::button && button.empty()) button = node->id;
  manager.act("t", ClickAction{button}, std::nullopt);
  manager.act("t", TypeAction{nodeNamed(tree, "a b").id, "zq"}, std::nullopt);
  manager.act("t", KeyAction{std::nullopt, "Tab", {}}, std::nullopt);
  EXPECT_EQ(manager.observeRecordedActions("t", 0),
            (std::vector<std::string>{R"(click:[data-testid="x\"y"])", R"(type:#a\ b=[REDACTED])"}));
  EXPECT_TRUE(manager.closeAll().empty());
}

TEST(WebSessionBrowser, ARequestHeldOpenInAnOutOfProcessFrameKeepsThePageFromSettling) {
  quorbelui::testing::TemporaryFolder folder;
  quorbelui::testing::LoopbackHttpServer server;
  const SilentListener held;
  server.setPage("/main.html", kPageHead + "<body><iframe src=\"http://localhost:" + std::to_string(server.port()) +
                                   "/frame.html\"></iframe></body></html>");
  // A new request every 200 ms, so that some start after the frame's session
  // began to count them.
  server.setPage("/frame.html",
                 kPageHead + "<body><script>setInterval(() => fetch('http://127.0.0.1:" + std::to_string(held.port) +
                     "/never').catch(() => {}), 200);</script></body></html>");
  WebSessionManager manager(folder.path(), {{"QUORBELUI_WEB_BROWSER", quorbelui::testing::kTestBrowser}}, testHooks());
  EXPECT_EQ(failureText([&] { manager.open("t", server.url("/main.html"), 800, 600); }),
            "web operation unavailable: page did not finish loading and settle within 10 seconds");
  EXPECT_TRUE(manager.closeAll().empty());
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
