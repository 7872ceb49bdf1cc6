// The page function that reads a canvas's painted cells, run by a headless
// Chromium on canvases drawn at twice their CSS size inside padding and
// border, left blank, and holding a WebGL context.

#include <gtest/gtest.h>

#include <string>

#include "web/session/canvas_pixels.hpp"
#include "web/tests/snapshot/live_page.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

constexpr const char* kPage = R"html(<!doctype html>
<html><body style="margin: 0">
<canvas id="scaled" width="400" height="200" style="width: 200px; height: 100px; padding: 10px; border: 5px solid">
</canvas>
<canvas id="blank" width="50" height="50"></canvas>
<canvas id="stretched" width="10" height="10" style="width: 100px; height: 20px"></canvas>
<canvas id="webgl" width="20" height="20"></canvas>
<script>
  const scaled = document.getElementById("scaled").getContext("2d");
  scaled.fillRect(200, 0, 200, 100);
  scaled.fillRect(0, 196, 2, 4);
  document.getElementById("stretched").getContext("2d").fillRect(9, 0, 1, 10);
  const gl = document.getElementById("webgl").getContext("webgl");
  if (gl) { gl.clearColor(1, 0, 0, 1); gl.clear(gl.COLOR_BUFFER_BIT); }
</script>
</body></html>)html";

// The function's answer on the element with the id, as JSON.
std::string cellsOf(quorbelui::testing::LivePage& page, const std::string& id) {
  return quorbelui::testing::evaluateString(page.transport(), page.session(),
                                            "JSON.stringify((" + std::string(canvasCellsFunction()) +
                                                ").call(document.getElementById('" + id + "'), 2, 4000))");
}

TEST(CanvasPixelsBrowser, TheCellsOfWhatACanvasPaintsLieWhereItsBoxShowsThem) {
  if (!quorbelui::testing::testBrowserInstalled()) GTEST_SKIP() << "no browser behind the test wrapper";
  quorbelui::testing::LivePage page;
  page.show("/canvases.html", kPage);
  // The right half of the upper half, and a dot in the bottom left corner, 15 px in from the border box's corner.
  EXPECT_EQ(cellsOf(page, "scaled"), "[115,15,100,50,15,113,2,2]");
  EXPECT_EQ(cellsOf(page, "blank"), "[]");
  // One column of bitmap pixels drawn ten CSS pixels wide.
  EXPECT_EQ(cellsOf(page, "stretched"), "[90,0,10,20]");
  EXPECT_EQ(cellsOf(page, "webgl"), "null") << "a WebGL canvas is not read as blank";
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
