// Pixels, evaluation, upload and downloads of a real headless Chromium
// (through the test wrapper) on loopback pages, reached through the manager.

#include <gtest/gtest.h>

#include "testing/build_paths.hpp"
#include "platform/foundation/digest.hpp"
#include "platform/foundation/file_io.hpp"
#include "platform/foundation/png_codec.hpp"
#include "testing/loopback_http_server.hpp"
#include "testing/temporary_folder.hpp"
#include "web/session/web_input.hpp"
#include "web/session/web_session_manager.hpp"
#include "web/session/web_standard_hooks.hpp"
#include "web/session/web_targets.hpp"
#include "web/tests/session/fake_session.hpp"
#include "web/tests/browser/test_browser.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::failureText;

const std::string kHead = "<!doctype html><html><head><link rel=\"icon\" href=\"data:,\"></head>";

struct BrowserRig {
  quorbelui::testing::TemporaryFolder folder;
  quorbelui::testing::LoopbackHttpServer server;
  std::filesystem::path home = folder.path() / "home";
  std::filesystem::path dataHome = folder.path() / "data";
  WebSessionManager manager{
      folder.path() / "profiles",
      {{"QUORBELUI_WEB_BROWSER", quorbelui::testing::kTestBrowser}, {"HOME", home.string()}, {"XDG_DATA_HOME", dataHome.string()}},
      standardWebSessionHooks()};
  ~BrowserRig() { manager.closeAll(); }
};

const SemanticNode* nodeWithElementID(const SemanticNode& tree, const std::string& elementID) {
  for (const SemanticNode* node : tree.flattened())
    if (const AttributeValue* found = node->attribute("web.id"); found && found->stringValue() == elementID)
      return node;
  return nullptr;
}

// The PNG with the first pixel's red channel moved by `delta`.
std::string shiftedFirstPixel(const std::string& png, int delta) {
  foundation::DecodedPng decoded = foundation::decodePng(png, 4096);
  decoded.rgba[0] = static_cast<std::uint8_t>(decoded.rgba[0] + delta);
  return foundation::encodePng(decoded.width, decoded.height, decoded.rgba);
}

TEST(WebPageOperationsBrowser, CapturesElementsComparesBaselinesAndProbesCanvases) {
  BrowserRig rig;
  rig.server.setPage("/pixels.html",
                     kHead +
                         "<body style=\"margin:0;background:#fff\">"
                         "<div id=\"box\" style=\"position:absolute;left:10px;top:10px;width:40px;height:20px;"
                         "background:rgb(200,30,30)\"></div>"
                         "<canvas id=\"blank\" width=\"50\" height=\"30\" style=\"position:absolute;top:60px\">"
                         "</canvas><canvas id=\"drawn\" width=\"20\" height=\"10\" "
                         "style=\"position:absolute;top:100px\"></canvas><script>"
                         "document.getElementById('drawn').getContext('2d').fillRect(0, 0, 2, 2);"
                         "</script></body></html>");
  rig.manager.open("t", rig.server.url("/pixels.html"), 400, 300);

  const std::string output = (rig.folder.path() / "shots" / "box.png").string();
  const SurfacePixelReport box = rig.manager.capturePixels("t", "#box", output, std::nullopt);
  const std::string png = foundation::readFile(output);
  EXPECT_EQ(box.path, output);
  EXPECT_EQ(box.source, "web/t");
  EXPECT_EQ(box.width, 40);
  EXPECT_EQ(box.height, 20);
  EXPECT_EQ(box.sha256, foundation::sha256Hex(png));
  EXPECT_FALSE(box.nonUniform);
  EXPECT_EQ(box.canvas, std::nullopt);
  EXPECT_EQ(box.diff, std::nullopt);

  const std::string baseline = (rig.folder.path() / "baseline.png").string();
  foundation::writeFileAtomically(baseline, shiftedFirstPixel(png, 3));
  const SurfacePixelReport off3 = rig.manager.capturePixels("t", "#box", output, baseline);
  ASSERT_TRUE(off3.diff);
  EXPECT_EQ(*off3.diff, (PixelDiffSummary{1, 800, 3, Rect{0, 0, 1, 1}, false}));
  foundation::writeFileAtomically(baseline, shiftedFirstPixel(png, -2));
  EXPECT_EQ(rig.manager.capturePixels("t", "#box", output, baseline).diff,
            (PixelDiffSummary{0, 800, 2, std::nullopt, true}));

  EXPECT_EQ(rig.manager.capturePixels("t", "#blank", std::nullopt, std::nullopt).canvas,
            (CanvasInspection{50, 30, true}));
  EXPECT_EQ(rig.manager.capturePixels("t", "#drawn", std::nullopt, std::nullopt).canvas,
            (CanvasInspection{20, 10, false}));
  const SurfacePixelReport viewport = rig.manager.capturePixels("t", "", "", std::nullopt);
  EXPECT_EQ(viewport.width, 400);
  EXPECT_EQ(viewport.height, 300);
  EXPECT_TRUE(viewport.nonUniform);
  EXPECT_EQ(std::filesystem::path(viewport.path).parent_path(), rig.home / ".quorbelui" / "captures");
  EXPECT_TRUE(std::filesystem::path(viewport.path).filename().string().starts_with("web-t-"));
}

TEST(WebPageOperationsBrowser, EvaluatesAwaitsBindsAndRedacts) {
  BrowserRig rig;
  rig.server.setPage("/eval.html", kHead +
                                       "<body><input id=\"name\" style=\"width:200px;height:40px\">"
                                       "<p id=\"para\">Hello</p></body></html>");
  rig.manager.open("t", rig.server.url("/eval.html?token=9"), 400, 300);

  const WebEvalReport promised = rig.manager.evaluate("t", "new Promise(r => setTimeout(() => r(42), 50))", "");
  EXPECT_EQ(promised, (WebEvalReport{"t", rig.server.url("/eval.html"), "number", CDPValue(42)}));
  const WebEvalReport nothing = rig.manager.evaluate("t", "undefined", std::nullopt);
  EXPECT_EQ(nothing.type, "undefined");
  EXPECT_TRUE(nothing.value.isNull());
  EXPECT_EQ(rig.manager.evaluate("t", "el.textContent + this.id // read from the element", "#para").value,
            CDPValue("Hellopara"));
  EXPECT_EQ(failureText([&] { rig.manager.evaluate("t", "Promise.reject(new Error('no'))", std::nullopt); }),
            "web operation unavailable: JavaScript evaluation threw an exception");
  EXPECT_EQ(failureText([&] { rig.manager.evaluate("t", std::string(65537, '1'), std::nullopt); }),
            "web operation unavailable: JavaScript expression must be nonempty and at most 65536 bytes");

  const std::shared_ptr<WebSession> session = rig.manager.liveSession("t");
  const SemanticNode tree = rig.manager.render("t");
  const SemanticNode* field = nodeWithElementID(tree, "name");
  ASSERT_NE(field, nullptr);
  session->operate({}, [&] { typeText(*session, "s3cret-value", *field, {}); });
  const CDPValue expected = CDPValue::Object{{"[REDACTED]", "typed [REDACTED]"}};
  const WebEvalReport typed =
      rig.manager.evaluate("t", "({[document.getElementById('name').value]: 'typed s3cret-value'})", std::nullopt);
  EXPECT_EQ(typed.value, expected);
}

TEST(WebPageOperationsBrowser, UploadedFileReachesThePageHandler) {
  BrowserRig rig;
  rig.server.setPage("/upload.html",
                     kHead +
                         "<body><label id=\"pick\" style=\"display:block;width:300px;height:60px\">Pick "
                         "<input type=\"file\" onchange=\"document.getElementById('out').textContent = "
                         "'picked ' + this.files[0].name\"></label><p id=\"out\">nothing yet</p></body></html>");
  rig.manager.open("t", rig.server.url("/upload.html"), 600, 400);
  const std::string file = (rig.folder.path() / "a.txt").string();
  foundation::writeFileAtomically(file, "contents");

  const Quorbel quorbel = rig.manager.upload("t", "#pick", {file}, "picked a.txt");
  std::vector<std::string> rules;
  for (const Finding& finding : quorbel.findings) rules.push_back(finding.rule);
  EXPECT_EQ(quorbel.status, Quorbel::Status::pass) << ::testing::PrintToString(rules);
  EXPECT_EQ(quorbel.scenario, "web/t");
  ASSERT_TRUE(quorbel.tree);
  EXPECT_TRUE(treeContainsVisibleText("picked a.txt", *quorbel.tree));
  ASSERT_TRUE(quorbel.delta);
  EXPECT_FALSE(quorbel.delta->isEmpty());
}

TEST(WebPageOperationsBrowser, DownloadsByClickAndByURL) {
  BrowserRig rig;
  std::string bytes(70000, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31);
  rig.server.setPage("/files/data.bin", bytes, "application/octet-stream");
  rig.server.setPage("/dl.html", kHead +
                                     "<body><a id=\"get\" href=\"/files/data.bin\" download=\"my report.txt\" "
                                     "style=\"display:block;width:200px;height:40px\">Get</a></body></html>");
  rig.manager.open("t", rig.server.url("/dl.html"), 600, 400);
  const SemanticNode page = rig.manager.render("t");
  const SemanticNode* link = nodeWithElementID(page, "get");
  ASSERT_NE(link, nullptr);

  const std::filesystem::path out = rig.folder.path() / "out";
  const WebDownloadReport clicked = rig.manager.download("t", link->id, std::nullopt, out.string(), 20);
  EXPECT_EQ(clicked, (WebDownloadReport{"t", "my report.txt", (out / "my report.txt").string(), 70000,
                                        foundation::sha256Hex(bytes)}));
  EXPECT_EQ(foundation::readFile(out / "my report.txt"), bytes);
  EXPECT_EQ(std::vector<std::filesystem::path>(std::filesystem::directory_iterator(out), {}),
            std::vector<std::filesystem::path>{out / "my report.txt"});

  const WebDownloadReport navigated =
      rig.manager.download("t", std::nullopt, rig.server.url("/files/data.bin"), std::nullopt, 20);
  const std::filesystem::path defaultFolder = rig.dataHome / "QuorbelUI" / "downloads" / "t";
  EXPECT_EQ(navigated, (WebDownloadReport{"t", "data.bin", (defaultFolder / "data.bin").string(), 70000,
                                          foundation::sha256Hex(bytes)}));
  EXPECT_EQ(std::vector<std::filesystem::path>(std::filesystem::directory_iterator(defaultFolder), {}),
            std::vector<std::filesystem::path>{defaultFolder / "data.bin"});
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
