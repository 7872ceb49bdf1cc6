// The page operations on a scripted session: the replies a browser should
// never send, the waits that run out, and the checks made before the page
// is touched.

#include <sys/stat.h>
#include <unistd.h>

#include <barrier>
#include <thread>

#include <gtest/gtest.h>

#include "platform/foundation/base64.hpp"
#include "platform/foundation/file_io.hpp"
#include "platform/foundation/json_error.hpp"
#include "platform/foundation/json_reader.hpp"
#include "platform/foundation/png_codec.hpp"
#include "testing/temporary_folder.hpp"
#include "testing/tree_builder.hpp"
#include "web/session/web_download.hpp"
#include "web/session/web_evaluation.hpp"
#include "web/session/web_pixel_capture.hpp"
#include "web/session/web_upload.hpp"
#include "web/tests/session/fake_session.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

using quorbelui::testing::box;
using quorbelui::testing::withAttribute;
using testing::failureText;
using testing::FakeSessionRig;
using testing::SentCommand;

const std::string kUnavailable = "web operation unavailable: ";

// root > [page element "el" at (-10, -20) 100 x 50 in frame F, canvas "cv"]
SemanticNode pageTree() {
  auto element = [](std::string id, Rect frame, std::string tag, int backendID) {
    SemanticNode n = box(std::move(id), frame);
    n.attributes.insert_or_assign("web.backendID", AttributeValue(backendID));
    n.attributes.insert_or_assign("web.frame", AttributeValue("F"));
    n.attributes.insert_or_assign("web.tag", AttributeValue(std::move(tag)));
    return n;
  };
  return box("root", Rect{0, 0, 800, 600},
             {element("el", Rect{-10, -20, 100, 50}, "div", 7), element("cv", Rect{5, 5, 40, 30}, "canvas", 8)})
      .withAssignedStructuralPaths("root");
}

std::shared_ptr<WebSession> pageSession(FakeSessionRig& rig) {
  WebSessionHooks hooks;
  hooks.safeURL = [](const std::string& url, const std::vector<std::string>&) { return url; };
  hooks.captureTree = [](WebSession&, std::stop_token) { return pageTree(); };
  auto session = testing::makeFakeSession(rig, "t", 4242, "http://a.test/", hooks);
  session->setFrameSessions({{"F", "FS"}});
  return session;
}

std::string screenshotOf(const std::vector<std::uint8_t>& rgba, int width, int height) {
  return foundation::encodeBase64(foundation::encodePng(width, height, rgba));
}

TEST(WebPixelCapture, RefusesScreenshotRepliesWithoutAPNG) {
  const std::string noPayload = "invalid CDP response: Page.captureScreenshot returned no PNG payload";
  const std::vector<std::pair<CDPValue::Object, std::string>> cases = {
      {{}, noPayload},
      {{{"data", 12}}, noPayload},
      {{{"data", "iVBORw0K\nGgo="}}, noPayload},
      {{{"data", "iVBORw0KGgo"}}, noPayload},
      {{{"data", foundation::encodeBase64("not a png")}},
       "invalid CDP response: captured screenshot is not valid PNG data"},
  };
  quorbelui::testing::TemporaryFolder folder;
  for (const auto& [reply, expected] : cases) {
    FakeSessionRig rig;
    auto session = pageSession(rig);
    const CDPValue::Object answer = reply;
    rig.sender->on("Page.captureScreenshot", [answer](const SentCommand&, std::stop_token) { return answer; });
    EXPECT_EQ(failureText([&] {
                capturePixels(*session, {std::nullopt, std::nullopt, std::nullopt, folder.path()}, {});
              }),
              expected);
    EXPECT_FALSE(session->isBusy());
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(WebPixelCapture, ClipsFromTheOriginAndProbesCanvasesLeniently) {
  quorbelui::testing::TemporaryFolder folder;
  FakeSessionRig rig;
  auto session = pageSession(rig);
  const std::vector<std::uint8_t> flat(2 * 2 * 4, 255);
  rig.sender->on("Page.captureScreenshot", [&](const SentCommand&, std::stop_token) {
    return CDPValue::Object{{"data", screenshotOf(flat, 2, 2)}};
  });
  rig.sender->on("DOM.resolveNode", [](const SentCommand&, std::stop_token) {
    return CDPValue::Object{{"object", CDPValue::Object{{"objectId", "O"}}}};
  });
  CDPValue probeValue = CDPValue::Object{{"width", 300.9}, {"height", 150}};
  rig.sender->on("Runtime.callFunctionOn", [&](const SentCommand&, std::stop_token) {
    return CDPValue::Object{{"result", CDPValue::Object{{"value", probeValue}}}};
  });

  const std::string output = folder.path().string() + "/a/../shot.png";
  const SurfacePixelReport element = capturePixels(*session, {"el", output, std::nullopt, folder.path()}, {});
  EXPECT_EQ(element.path, (folder.path() / "shot.png").string());
  EXPECT_EQ(element.source, "web/t");
  EXPECT_FALSE(element.nonUniform);
  EXPECT_EQ(element.canvas, std::nullopt);
  const CDPValue::Object clip{{"x", 0.0}, {"y", 0.0}, {"width", 90.0}, {"height", 30.0}, {"scale", 1.0}};
  EXPECT_EQ(rig.sender->sent().back().params, (CDPValue::Object{{"format", "png"}, {"clip", clip}}));

  // A probe answer without "blank" counts as not blank; a "blank" that is no Boolean is no answer.
  EXPECT_EQ(capturePixels(*session, {"cv", "", std::nullopt, folder.path()}, {}).canvas,
            (CanvasInspection{300, 150, false}));
  probeValue = CDPValue::Object{{"width", 1}, {"height", 1}, {"blank", "yes"}};
  EXPECT_EQ(capturePixels(*session, {"cv", std::nullopt, std::nullopt, folder.path()}, {}).canvas, std::nullopt);
  probeValue = CDPValue::Object{{"width", 0}, {"height", 0}, {"blank", true}};
  EXPECT_EQ(capturePixels(*session, {"cv", std::nullopt, std::nullopt, folder.path()}, {}).canvas,
            (CanvasInspection{0, 0, true}));

  EXPECT_EQ(failureText([&] {
              capturePixels(*session, {std::nullopt, "shot.png", std::nullopt, folder.path()}, {});
            }),
            kUnavailable + "capture output path must be an absolute path");
  // An empty baseline path asks for a comparison it cannot make, after the file was written.
  EXPECT_EQ(failureText([&] {
              capturePixels(*session, {std::nullopt, output, "", folder.path()}, {});
            }),
            kUnavailable + "baseline image must be an existing readable absolute path");
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "shot.png"));
}

TEST(WebRasterCodec, ComparesWithTheStandardToleranceAndTellsFlatImages) {
  quorbelui::testing::TemporaryFolder folder;
  std::vector<std::uint8_t> pixels(3 * 2 * 4, 200);
  for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  const PixelRaster raster = WebRasterCodec::decodePNG(foundation::encodePng(3, 2, pixels));
  EXPECT_FALSE(WebRasterCodec::isNonUniform(raster));
  EXPECT_FALSE(WebRasterCodec::isNonUniform(PixelRaster(1, 1, {1, 2, 3, 4})));
  pixels[4 * 4 + 1] = 203;  // pixel (1, 1), green
  EXPECT_TRUE(WebRasterCodec::isNonUniform(WebRasterCodec::decodePNG(foundation::encodePng(3, 2, pixels))));
  const std::string baseline = (folder.path() / "b.png").string();
  foundation::writeFileAtomically(baseline, foundation::encodePng(3, 2, pixels));
  EXPECT_EQ(WebRasterCodec::compare(raster, baseline), (PixelDiffSummary{1, 6, 3, Rect{1, 1, 1, 1}, false}));
  pixels[4 * 4 + 1] = 202;
  foundation::writeFileAtomically(baseline, foundation::encodePng(3, 2, pixels));
  EXPECT_EQ(WebRasterCodec::compare(raster, baseline), (PixelDiffSummary{0, 6, 2, std::nullopt, true}));
  EXPECT_EQ(failureText([&] { WebRasterCodec::compare(raster, "b.png"); }),
            kUnavailable + "baseline image must be an existing readable absolute path");
  EXPECT_EQ(failureText([&] { WebRasterCodec::compare(raster, baseline + ".missing"); }),
            kUnavailable + "baseline image must be an existing readable absolute path");
  EXPECT_EQ(foundation::jsonText(PixelDiffSummary{1, 6, 3, Rect{1, 1, 1, 1}, false}),
            R"({"changedRegion":{"height":1,"width":1,"x":1,"y":1},"differingPixels":1,"maxChannelDelta":3,)"
            R"("passed":false,"totalPixels":6})");
}

TEST(WebEvaluation, ReportsFailuresOfTheReplyAndBoundsTheRedactedResult) {
  FakeSessionRig rig;
  auto session = pageSession(rig);
  session->addSecret("hunter2");
  CDPValue::Object reply;
  rig.sender->on("Runtime.evaluate", [&](const SentCommand&, std::stop_token) { return reply; });
  const auto run = [&] { return evaluate(*session, "1", std::nullopt, {}); };

  reply = {{"exceptionDetails", CDPValue()}, {"result", CDPValue::Object{{"type", "number"}}}};
  EXPECT_EQ(failureText(run), kUnavailable + "JavaScript evaluation threw an exception");
  reply = {{"result", "x"}};
  EXPECT_EQ(failureText(run), "invalid CDP response: Runtime.evaluate returned no result object");
  reply = {{"result", CDPValue::Object{{"type", "object"},
                                       {"value", CDPValue::Object{{"k-hunter2", "hunter2 at http://a.test/?q=1"}}}}}};
  EXPECT_EQ(run().value, (CDPValue::Object{{"k-[REDACTED]", "[REDACTED] at http://a.test/"}}));
  // 262142 characters and two quotes are exactly the limit.
  reply = {{"result", CDPValue::Object{{"type", "string"}, {"value", std::string(262142, 'a')}}}};
  EXPECT_EQ(run().type, "string");
  reply = {{"result", CDPValue::Object{{"type", "string"}, {"value", std::string(262143, 'a')}}}};
  EXPECT_EQ(failureText(run), kUnavailable + "JavaScript evaluation result exceeded 262144 bytes");

  const std::string refused = kUnavailable + "JavaScript expression must be nonempty and at most 65536 bytes";
  EXPECT_EQ(failureText([&] { evaluate(*session, " \n\t", std::nullopt, {}); }), refused);
  EXPECT_EQ(failureText([&] { evaluate(*session, std::string(65535, ' ') + "\xc3\xa9", std::nullopt, {}); }), refused);
  EXPECT_EQ(rig.sender->count("Runtime.evaluate"), 5u);
}

TEST(WebEvaluation, BindsTheExpressionToTheElementOnItsFrameSession) {
  FakeSessionRig rig;
  auto session = pageSession(rig);
  rig.sender->on("DOM.resolveNode", [](const SentCommand&, std::stop_token) { return CDPValue::Object{}; });
  EXPECT_EQ(failureText([&] { evaluate(*session, "el.id", "el", {}); }),
            kUnavailable + "target node could not be resolved in JS");
  rig.sender->on("DOM.resolveNode", [](const SentCommand&, std::stop_token) {
    return CDPValue::Object{{"object", CDPValue::Object{{"objectId", "O"}}}};
  });
  rig.sender->on("Runtime.callFunctionOn", [](const SentCommand&, std::stop_token) {
    return CDPValue::Object{{"result", CDPValue::Object{{"type", "undefined"}}}};
  });
  const WebEvalReport report = evaluate(*session, "el.id // trailing comment", "el", {});
  EXPECT_EQ(report, (WebEvalReport{"t", "http://a.test/", "undefined", CDPValue()}));
  const SentCommand call = rig.sender->sent().back();
  EXPECT_EQ(call.sessionID, "FS");
  EXPECT_EQ(call.params.at("functionDeclaration"),
            CDPValue("async function(el) { return await (el.id // trailing comment\n); }"));
  EXPECT_EQ(call.params.at("arguments"), CDPValue(CDPValue::Array{CDPValue::Object{{"objectId", "O"}}}));
  EXPECT_EQ(foundation::jsonText(report), R"({"profile":"t","type":"undefined","url":"http://a.test/","value":null})");
}

TEST(WebUpload, ValidatesPathsBeforeTheBrowserIsTouched) {
  quorbelui::testing::TemporaryFolder folder;
  const std::filesystem::path home = folder.path();
  foundation::createDirectories(home / ".ssh");
  foundation::writeFileAtomically(home / ".ssh" / "id_ed25519", "key");
  foundation::writeFileAtomically(home / "a.txt", "a");
  foundation::writeFileAtomically(home / ".ENV.production", "x");
  foundation::writeFileAtomically(home / "x.envelope", "x");
  foundation::createDirectories(home / ".local/share/keyrings");
  foundation::writeFileAtomically(home / ".local/share/keyrings/login.keyring", "x");
  std::filesystem::create_symlink(home / ".ssh" / "id_ed25519", home / "innocent");
  ASSERT_EQ(::mkfifo((home / "pipe").c_str(), 0600), 0);
  const std::string root = home.string();

  const std::string refused = kUnavailable + "upload refuses credential or keychain paths (";
  const std::string notFile = kUnavailable + "upload file does not exist or is not a readable regular file: ";
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{}, kUnavailable + "upload requires between 1 and 32 local file paths"},
      {std::vector<std::string>(33, root + "/a.txt"),
       kUnavailable + "upload requires between 1 and 32 local file paths"},
      {std::vector<std::string>(32, root + "/a.txt"), "passes"},
      {{"  " + root + "/sub/../a.txt\n"}, "passes"},
      {{root + "/x.envelope"}, "passes"},
      {{"tmp/a.txt"}, kUnavailable + "upload file paths must be absolute paths without NUL bytes"},
      {{"~/a.txt"}, kUnavailable + "upload file paths must be absolute paths without NUL bytes"},
      {{root + std::string("/a\0.txt", 7)},
       kUnavailable + "upload file paths must be absolute paths without NUL bytes"},
      {{root + "/.ssh/id_ed25519"}, refused + "id_ed25519)"},
      {{root + "/innocent"}, refused + "id_ed25519)"},
      {{root + "/.ENV.production"}, refused + ".ENV.production)"},
      {{root + "/.local/share/keyrings/login.keyring"}, refused + "login.keyring)"},
      {{root + "/.password-store/mail.gpg"}, refused + "mail.gpg)"},
      {{root + "/pipe"}, notFile + "pipe"},
      {{"/dev/zero"}, notFile + "zero"},
      {{root}, notFile + home.filename().string()},
      {{root + "/missing.txt", root + "/.ssh/id_ed25519"}, notFile + "missing.txt"},
  };
  for (const auto& [files, expected] : cases) {
    const std::vector<std::string> list = files;
    EXPECT_EQ(failureText([&] { validateUploadFiles(list); }), expected) << (list.empty() ? "" : list.front());
  }
  EXPECT_EQ(validateUploadFiles({" " + root + "/sub/../a.txt\n"}), std::vector<std::string>{root + "/a.txt"});
}

TEST(WebUpload, AttachesToTheFirstInputInsideTheSelection) {
  SemanticNode input = withAttribute(box("in", Rect{0, 0, 1, 1}), "web.tag", AttributeValue("input"));
  input.isVisible = false;
  input.attributes.insert_or_assign("web.enabled", AttributeValue(false));
  const SemanticNode tree = box("root", Rect{0, 0, 10, 10},
                                {withAttribute(box("label", Rect{0, 0, 5, 5}, {box("span", Rect{}), input}), "web.tag",
                                               AttributeValue("label")),
                                 box("div", Rect{0, 0, 5, 5})})
                                .withAssignedStructuralPaths("root");
  EXPECT_EQ(resolveUploadInput("label", tree).id, "in");
  EXPECT_EQ(resolveUploadInput("div", tree).id, "div");
  EXPECT_EQ(failureText([&] { resolveUploadInput("in", tree); }), kUnavailable + "target is disabled; render again");
}

TEST(WebDownload, NamesStoredFilesSafely) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a/b.txt", "a_b.txt"},
      {"a\\b.txt", "a_b.txt"},
      {"../report.pdf", "download.bin"},
      {"   ", "download.bin"},
      {".hidden", "download.bin"},
      {std::string("r\0e.txt", 7), "re.txt"},
      {" \nreport.pdf\t", "report.pdf"},
      {std::string(250, 'x'), std::string(200, 'x')},
      {"", "download.bin"},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(sanitizeDownloadFilename(name), expected) << name;
}

TEST(WebDownload, ChecksItsRequestBeforeCreatingAnything) {
  quorbelui::testing::TemporaryFolder folder;
  FakeSessionRig rig;
  auto session = pageSession(rig);
  const std::string badTimeout = kUnavailable + "download timeout must be in (0, 300] seconds";
  const std::string badTrigger = kUnavailable + "download requires exactly one trigger: either node or url";
  const std::filesystem::path out = folder.path() / "out";
  const std::vector<std::pair<DownloadRequest, std::string>> cases = {
      {{std::nullopt, "http://a.test/f", std::nullopt, 0, out}, badTimeout},
      {{std::nullopt, "http://a.test/f", std::nullopt, -1, out}, badTimeout},
      {{std::nullopt, "http://a.test/f", std::nullopt, 300.5, out}, badTimeout},
      {{std::nullopt, "http://a.test/f", std::nullopt, std::nan(""), out}, badTimeout},
      {{std::nullopt, std::nullopt, std::nullopt, 1, out}, badTrigger},
      {{"el", "http://a.test/f", std::nullopt, 1, out}, badTrigger},
      {{std::nullopt, "ftp://a.test/f", std::nullopt, 1, out},
       kUnavailable + "URL must use http, https, or file without embedded credentials"},
      {{std::nullopt, "http://a.test/f", "relative/out", 300, out},
       kUnavailable + "download output directory must be an absolute path"},
  };
  for (const auto& [request, expected] : cases) {
    const DownloadRequest copy = request;
    EXPECT_EQ(failureText([&] { download(*session, copy, {}); }), expected);
  }
  EXPECT_FALSE(std::filesystem::exists(out));
  EXPECT_TRUE(rig.sender->sent().empty());
}

TEST(WebDownload, FailsOnACanceledDownloadAndWhenTimeRunsOut) {
  quorbelui::testing::TemporaryFolder folder;
  FakeSessionRig rig;
  auto session = pageSession(rig);
  DownloadEvent earlier = DownloadEvent::fresh("old");
  earlier.state = "canceled";
  rig.sender->setDownload(earlier);
  const DownloadRequest request{std::nullopt, "http://a.test/f", std::nullopt, 1.9, folder.path()};

  // An earlier download's state is never this call's.
  EXPECT_EQ(failureText([&] { download(*session, request, {}); }),
            kUnavailable + "download did not complete within 1s");
  rig.sender->on("Page.navigate", [&](const SentCommand&, std::stop_token) -> CDPValue::Object {
    DownloadEvent event = DownloadEvent::fresh("new");
    event.state = "canceled";
    rig.sender->setDownload(event);
    throw WebBrowserError::cdpError(-32000, "net::ERR_ABORTED");
  });
  EXPECT_EQ(failureText([&] { download(*session, request, {}); }), kUnavailable + "browser download was canceled");
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
  EXPECT_FALSE(session->isBusy());
  const SentCommand behaviour = rig.sender->sent().front();
  EXPECT_EQ(behaviour.method, "Browser.setDownloadBehavior");
  EXPECT_EQ(behaviour.sessionID, std::nullopt);
  EXPECT_EQ(behaviour.params.at("behavior"), CDPValue("allowAndName"));
}

TEST(WebDownload, TakesAnUnannouncedFileOnlyOnceItsSizeHolds) {
  quorbelui::testing::TemporaryFolder folder;
  FakeSessionRig rig;
  auto session = pageSession(rig);
  foundation::createDirectories(folder.path() / "report.txt");  // not a regular file: never replaced
  std::filesystem::path staging;
  rig.sender->on("Browser.setDownloadBehavior", [&](const SentCommand& command, std::stop_token) {
    staging = *command.params.at("downloadPath").get<std::string>();
    return CDPValue::Object{};
  });
  rig.sender->on("Page.navigate", [&](const SentCommand&, std::stop_token) {
    foundation::writeFileAtomically(staging / "part.crdownload", "partial");
    foundation::writeFileAtomically(staging / "report.txt", "bytes");
    return CDPValue::Object{};
  });
  const DownloadRequest request{std::nullopt, "http://a.test/f", std::nullopt, 5, folder.path()};
  EXPECT_EQ(failureText([&] { download(*session, request, {}); }), kUnavailable + "browser operation failed");

  std::filesystem::remove(folder.path() / "report.txt");
  const auto started = std::chrono::steady_clock::now();
  const WebDownloadReport report = download(*session, request, {});
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(100));
  EXPECT_EQ(report, (WebDownloadReport{"t", "report.txt", (folder.path() / "report.txt").string(), 5,
                                       "277089d91c0bdf4f2e6862ba7e4a07605119431f5d13f726dd352b06f1b206a9"}));
  EXPECT_EQ(foundation::readFile(folder.path() / "report.txt"), "bytes");
  EXPECT_EQ(std::vector<std::filesystem::path>(std::filesystem::directory_iterator(folder.path()), {}),
            std::vector<std::filesystem::path>{folder.path() / "report.txt"});
}

TEST(WebDownload, NeverTakesAFileFromOutsideTheStagingFolder) {
  quorbelui::testing::TemporaryFolder folder;
  FakeSessionRig rig;
  auto session = pageSession(rig);
  foundation::createDirectories(folder.path() / "out");
  foundation::writeFileAtomically(folder.path() / "elsewhere.txt", "private");
  rig.sender->on("Page.navigate", [&](const SentCommand&, std::stop_token) {
    DownloadEvent event = DownloadEvent::fresh("g");
    event.suggestedFilename = "../../elsewhere.txt";
    event.state = "completed";
    rig.sender->setDownload(event);
    return CDPValue::Object{};
  });
  EXPECT_EQ(failureText([&] {
              download(*session, {std::nullopt, "http://a.test/f", std::nullopt, 0.5, folder.path() / "out"}, {});
            }),
            kUnavailable + "download did not complete within 0s");
  EXPECT_EQ(foundation::readFile(folder.path() / "elsewhere.txt"), "private");
}

TEST(WebDownload, StopsWaitingWhenCancelledAndClosesTheSession) {
  quorbelui::testing::TemporaryFolder folder;
  FakeSessionRig rig;
  auto session = pageSession(rig);
  std::stop_source stop;
  std::jthread canceller([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    stop.request_stop();
  });
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(failureText([&] {
              download(*session, {std::nullopt, "http://a.test/f", std::nullopt, 60, folder.path()}, stop.get_token());
            }),
            kUnavailable + "operation cancelled");
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  EXPECT_TRUE(session->isClosed());
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(WebPageOperations, ReportsHaveTheirJsonForms) {
  const WebDownloadReport download{"t", "a.txt", "/d/a.txt", 5, "ab"};
  const std::string text = foundation::jsonText(download);
  EXPECT_EQ(text, R"({"bytes":5,"filename":"a.txt","path":"/d/a.txt","profile":"t","sha256":"ab"})");
  EXPECT_EQ(readWebDownloadReport(foundation::parseJson(text).root(), {}), download);
  const foundation::JsonDocument missing =
      foundation::parseJson(R"({"bytes":5,"filename":"a","path":"p","profile":"t"})");
  EXPECT_THROW(readWebDownloadReport(missing.root(), {}), foundation::JsonError);

  const SurfacePixelReport pixels{"web/t",
                                  "/c/x.png",
                                  4,
                                  3,
                                  "ab",
                                  true,
                                  CanvasInspection{4, 3, true},
                                  PixelDiffSummary{0, 12, 1, std::nullopt, true}};
  EXPECT_EQ(foundation::jsonText(pixels),
            R"({"canvas":{"blank":true,"height":3,"width":4},"diff":{"differingPixels":0,"maxChannelDelta":1,)"
            R"("passed":true,"totalPixels":12},"height":3,"nonUniform":true,"path":"/c/x.png","sha256":"ab",)"
            R"("source":"web/t","width":4})");
  EXPECT_EQ(
      foundation::jsonText(SurfacePixelReport{"web/t", "/c/x.png", 1, 1, "ab", false, std::nullopt, std::nullopt}),
      R"({"height":1,"nonUniform":false,"path":"/c/x.png","sha256":"ab","source":"web/t","width":1})");
}

TEST(WebPageOperations, ABusySessionRefusesEachOperation) {
  quorbelui::testing::TemporaryFolder folder;
  FakeSessionRig rig;
  auto session = pageSession(rig);
  foundation::writeFileAtomically(folder.path() / "a.txt", "a");
  std::barrier inside(2);
  std::barrier release(2);
  std::jthread holder([&] {
    session->operate({}, [&] {
      inside.arrive_and_wait();
      release.arrive_and_wait();
    });
  });
  inside.arrive_and_wait();
  const std::string busy = kUnavailable + "session is busy; wait for its current operation";
  EXPECT_EQ(failureText([&] {
              capturePixels(*session, {std::nullopt, std::nullopt, std::nullopt, folder.path()}, {});
            }),
            busy);
  EXPECT_EQ(failureText([&] { evaluate(*session, "1", std::nullopt, {}); }), busy);
  EXPECT_EQ(failureText([&] { upload(*session, "el", {(folder.path() / "a.txt").string()}, std::nullopt, {}); }), busy);
  EXPECT_EQ(
      failureText([&] {
        download(*session, {std::nullopt, "http://a.test/f", (folder.path() / "d").string(), 1, folder.path()}, {});
      }),
      busy);
  EXPECT_TRUE(std::filesystem::is_empty(folder.path() / "d"));
  release.arrive_and_wait();
  holder.join();
  EXPECT_TRUE(rig.sender->sent().empty());
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
