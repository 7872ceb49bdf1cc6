#include "witness/capture/window_capture.hpp"

#include <gtest/gtest.h>

#include "platform/foundation/file_io.hpp"
#include "platform/foundation/json_reader.hpp"
#include "testing/temporary_folder.hpp"
#include "witness/capture/live_capture_report.hpp"
#include "witness/tests/failure_text.hpp"
#include "witness/tests/reading/memory_app.hpp"

namespace quorbelui::witness {
namespace {
namespace QUORBELUI_TEST_UNIT {

using witness::testing::failureText;
namespace ax = platform::accessibility;

PixelRaster filled(std::int64_t width, std::int64_t height, std::array<std::uint8_t, 4> pixel) {
  std::vector<std::uint8_t> bytes;
  for (std::int64_t i = 0; i < width * height; ++i) bytes.insert(bytes.end(), pixel.begin(), pixel.end());
  return PixelRaster(width, height, std::move(bytes));
}

TEST(WindowCapture, TellsWhetherAPictureHoldsContent) {
  EXPECT_TRUE(WindowCapture::lacksWindowContent(filled(1, 1, {10, 20, 30, 255})));
  EXPECT_TRUE(WindowCapture::lacksWindowContent(filled(40, 30, {0, 0, 0, 255})));
  std::vector<std::uint8_t> bytes = filled(40, 30, {0, 0, 0, 255}).samples();
  bytes.back() = 254;  // one alpha differs
  EXPECT_FALSE(WindowCapture::lacksWindowContent(PixelRaster(40, 30, bytes)));
}

ax::ListedWindow listed(long pid, std::int64_t number, std::int64_t layer, bool onScreen, std::string title = "") {
  ax::ListedWindow entry;
  entry.pid = pid;
  entry.window.number = number;
  entry.window.layer = layer;
  entry.window.onScreen = onScreen;
  entry.window.bounds = {10, 20, 300, 200};
  entry.window.title = std::move(title);
  return entry;
}

TEST(WindowCapture, KeepsThePidsOnScreenWindowsOfLayerZeroInOrder) {
  std::vector<ax::ListedWindow> list{listed(7, 4, 0, true, "Front"), listed(8, 5, 0, true),
                                     listed(7, 6, 3, true),          listed(7, 7, 0, false),
                                     listed(7, 8, 0, true),          listed(7, 1LL << 33, 0, true)};
  std::vector<WindowInfo> windows = onScreenWindows(7, list);
  ASSERT_EQ(windows.size(), 2u);
  EXPECT_EQ(windows[0], (WindowInfo{4, 10, 20, 300, 200, "Front", 7}));
  EXPECT_EQ(windows[1].windowID, 8u);
  EXPECT_EQ(windows[1].title, std::nullopt);

  foundation::JsonWriter out;
  writeJson(out, windows[0]);
  EXPECT_EQ(out.take(), R"({"height":200,"title":"Front","width":300,"windowID":4,"x":10,"y":20})");
}

TEST(WindowCapture, MatchesTheAccessibilityFrameWithinOnePoint) {
  std::vector<WindowInfo> windows{{1, 100, 60, 480, 668, std::nullopt, 5}, {2, 100.5, 60, 480, 668, "b", 5}};
  const std::vector<std::pair<Rect, std::optional<std::uint32_t>>> cases{
      {{100.5, 60.5, 480.5, 667.5}, 1},
      {{101, 60, 480, 668}, 2},  // 1 point from the first, 0.5 from the second
      {{100, 61, 480, 668}, std::nullopt},
      {{100, 60, 481, 668}, std::nullopt},
      {{580, 728, -480, -668}, std::nullopt},
  };
  for (const auto& [frame, expected] : cases) {
    const WindowInfo* found = WindowCapture::windowMatching(frame, windows);
    EXPECT_EQ(found ? std::optional(found->windowID) : std::nullopt, expected) << frame.x << "," << frame.y;
  }
}

TEST(WindowCapture, RefusesWithoutPermissionOrImageTouchingNothing) {
  quorbelui::testing::TemporaryFolder scratch("witness-capture");
  WindowCapture capture(scratch / "bus");
  EXPECT_FALSE(capture.isTrusted());
  EXPECT_TRUE(capture.windows(::getpid()).empty());
  EXPECT_EQ(failureText([&] { capture.capture(::getpid(), 0, scratch / "x.png"); }),
            "Screen Recording access is not granted to the process running quorbelui");
  // A bus folder that others may read is not trusted either.
  std::filesystem::create_directory(scratch / "shared");
  std::filesystem::permissions(scratch / "shared", std::filesystem::perms::owner_all |
                                                       std::filesystem::perms::group_read |
                                                       std::filesystem::perms::group_exec |
                                                       std::filesystem::perms::others_read |
                                                       std::filesystem::perms::others_exec);
  EXPECT_EQ(failureText([&] { WindowCapture(scratch / "shared").window(::getpid(), 0); }),
            "Screen Recording access is not granted to the process running quorbelui");
  EXPECT_EQ(WindowCaptureFailure::noWindow(7).description(),
            "pid 7 has no on-screen window to capture (full-screen capture is never used as a fallback)");

  foundation::writeFileAtomically(scratch / "old.png", "old");
  EXPECT_EQ(failureText([&] { capture.capture(WindowInfo{3, 0, 0, 10, 10, std::nullopt, 0}, scratch / "old.png", [] { return false; }); }),
            "Screen Recording access is not granted to the process running quorbelui");
  EXPECT_EQ(foundation::readFile(scratch / "old.png"), "old");
  EXPECT_EQ(failureText([&] { WindowCapture::decode(scratch / "old.png"); }),
            "window capture failed: unreadable image at " + (scratch / "old.png").string());
}

TEST(WindowCapture, ColoursNeedAListedWindowOfTheSameFrame) {
  quorbelui::testing::TemporaryFolder scratch("witness-capture");
  witness::testing::MemoryApp app;
  app.windows({app.window({app.make("AXButton", {110, 210, 80, 20})})});
  AXReader reader(app.source);
  WindowCapture capture(scratch / "bus");
  EXPECT_EQ(failureText([&] { capture.readTreeWithColors(reader, app.pid, Surface::window(0), scratch / "s.png"); }),
            "no captured window matches the accessibility window: AX frame (100.0, 172.0, 400.0, 328.0) against 0 "
            "on-screen window(s)");
  EXPECT_FALSE(std::filesystem::exists(scratch / "s.png"));
}

TEST(WindowCapture, IndexOutOfRangeAndNotAnsweringTexts) {
  EXPECT_EQ(WindowCaptureFailure::windowIndexOutOfRange(-1, 2).description(),
            "window index -1 is out of range \u2014 pid has 2 on-screen window(s)");
  EXPECT_EQ(WindowCaptureFailure::captureFailed(WindowCaptureFailure::notAnswered(12)).description(),
            "window capture failed: window 12 did not answer within 10 s");
  EXPECT_EQ(WindowCaptureFailure::captureFailed(WindowCaptureFailure::windowGone(12)).description(),
            "window capture failed: window 12 is gone");
}

TEST(LiveCaptureReport, WritesSortedKeysAndLeavesTheComparisonOutWhenAbsent) {
  LiveCaptureReport report{42, 7, "/t/w.png", 960, 1336, 2, std::string(64, 'a'), true, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
  foundation::JsonWriter out;
  writeJson(out, report);
  std::string json = out.take();
  EXPECT_EQ(json, R"({"height":1336,"nonUniform":true,"path":"/t/w.png","pid":42,"scale":2,"sha256":")" +
                      std::string(64, 'a') + R"(","width":960,"windowID":7})");
  report.differingPixels = 0;
  report.totalPixels = 960 * 1336;
  report.maxChannelDelta = 0;
  report.diffPassed = true;
  foundation::JsonWriter again;
  writeJson(again, report);
  foundation::JsonDocument document = foundation::parseJson(again.take());
  EXPECT_EQ(readLiveCaptureReport(document.root(), foundation::JsonPath()), report);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::witness
