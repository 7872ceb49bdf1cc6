// The workbench application in this process on the packaged page, the real
// bridge and a store on disk: what its window shows, how small it gets, and
// that Quit ends it with success.

#include "workbench/gtk/shell/workbench_application.hpp"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include "platform/foundation/file_io.hpp"
#include "platform/foundation/json_writer.hpp"
#include "platform/foundation/png_codec.hpp"
#include "testing/build_paths.hpp"
#include "testing/temporary_folder.hpp"
#include "workbench/gtk/tests/gui_test_support.hpp"

namespace quorbelui::workbench {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;

// The page's inner size once it is connected, lists the project and has
// painted two frames since, else "waiting": the window's pixels then show
// the connected page.
std::string probeScript(const std::string& project) {
  foundation::JsonWriter literal;
  literal.string(project);
  return "(document.getElementById('connection-label').textContent === 'Engine connected' &&"
         " Array.from(document.querySelectorAll('.project-button')).some(e => e.title === " +
         literal.take() +
         ")) ? (window.probePainted ? window.innerWidth + 'x' + window.innerHeight :"
         " (window.probePainted === undefined && (window.probePainted = false,"
         " requestAnimationFrame(() => requestAnimationFrame(() => { window.probePainted = true; }))), 'waiting'))"
         " : 'waiting'";
}
// Ticks of 100 ms before the probe gives up and quits.
constexpr int kProbeTicks = 600;

// Writes the window's pixels where a person reviews them.
void saveWindowPixels(GtkWidget* window) {
  GdkWindow* surface = gtk_widget_get_window(window);
  const int width = gdk_window_get_width(surface);
  const int height = gdk_window_get_height(surface);
  GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(surface, 0, 0, width, height);
  ASSERT_NE(pixbuf, nullptr);
  const int channels = gdk_pixbuf_get_n_channels(pixbuf);
  const int stride = gdk_pixbuf_get_rowstride(pixbuf);
  const guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
  std::vector<std::uint8_t> rgba;
  rgba.reserve(std::size_t(width) * height * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const guchar* p = pixels + y * stride + x * channels;
      rgba.insert(rgba.end(), {p[0], p[1], p[2], channels == 4 ? p[3] : guchar(255)});
    }
  g_object_unref(pixbuf);
  const fs::path artifacts = fs::path(testing::binaryDir()) / "test-artifacts";
  fs::create_directories(artifacts);
  foundation::writeFileAtomically(artifacts / "workbench-window.png", foundation::encodePng(width, height, rgba));
}

struct Probe {
  WorkbenchApplication* application = nullptr;
  std::string project;
  int ticks = 0;
  bool evaluating = false;
  // The page is ready to be seen; the window has drawn since.
  bool painted = false;
  bool drawn = false;
  bool shown = false;
  bool resized = false;
  // The probe's source has removed itself.
  bool finished = false;
  std::string lastSeen;
  std::pair<int, int> smallest{0, 0};
};

gboolean onTick(gpointer data) {
  auto& probe = *static_cast<Probe*>(data);
  if (++probe.ticks > kProbeTicks) {
    gui_test::quitApplication();
    probe.finished = true;
    return G_SOURCE_REMOVE;
  }
  const auto& view = probe.application->view();
  if (!view || probe.evaluating) return G_SOURCE_CONTINUE;
  if (probe.painted && !probe.shown) {
    if (!probe.drawn) return G_SOURCE_CONTINUE;
    g_signal_handlers_disconnect_by_data(view->widget(), &probe.drawn);
    GtkWidget* window = probe.application->window();
    saveWindowPixels(window);
    probe.shown = true;
    gtk_window_resize(GTK_WINDOW(window), 500, 400);
    return G_SOURCE_CONTINUE;
  }
  if (probe.shown) {
    GtkWidget* page = view->widget();
    probe.smallest = {gtk_widget_get_allocated_width(page), gtk_widget_get_allocated_height(page)};
    if (probe.smallest == std::pair<int, int>{shell_texts::minimumWidth, shell_texts::minimumHeight}) {
      probe.resized = true;
      gui_test::quitApplication();
      probe.finished = true;
      return G_SOURCE_REMOVE;
    }
    return G_SOURCE_CONTINUE;
  }
  probe.evaluating = true;
  view->evaluate(probeScript(probe.project), [&probe](PageEvaluation outcome) {
    probe.evaluating = false;
    probe.lastSeen = outcome.value.json.value_or(outcome.exception.value_or(""));
    if (!outcome.value.json || *outcome.value.json == "\"waiting\"") return;
    EXPECT_EQ(*outcome.value.json, "\"1160x800\"");
    probe.painted = true;
    GtkWidget* page = probe.application->view()->widget();
    g_signal_connect_after(page, "draw", G_CALLBACK(+[](GtkWidget*, cairo_t*, gpointer drawn) -> gboolean {
                             *static_cast<bool*>(drawn) = true;
                             return FALSE;
                           }),
                           &probe.drawn);
    gtk_widget_queue_draw(page);
  });
  return G_SOURCE_CONTINUE;
}

TEST(WorkbenchApplicationGui, showsTheProjectAtContentSizeShrinksToTheMinimumAndQuits) {
  testing::TemporaryFolder folder("quorbelui-workbench-application");
  fs::create_directories(folder / "project");
  gui_test::ScopedVariable data("XDG_DATA_HOME", (folder / "data").string());

  WorkbenchApplication application({"QuorbelUIWorkbench", "--project", (folder / "project").string()},
                                   gui_test::packagedBundle());
  Probe probe;
  probe.application = &application;
  probe.project = fs::canonical(folder / "project").string();
  const guint source = g_timeout_add(100, &onTick, &probe);
  const int status = application.run();
  if (!probe.finished) g_source_remove(source);

  EXPECT_EQ(status, 0);
  EXPECT_TRUE(probe.shown) << probe.lastSeen;
  EXPECT_TRUE(probe.resized) << probe.smallest.first << "x" << probe.smallest.second;
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::workbench
