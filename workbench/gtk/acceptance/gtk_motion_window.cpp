#include "workbench/gtk/acceptance/gtk_motion_window.hpp"

#include <cmath>

#include <gtk/gtk.h>

#include "workbench/gtk/host/webkit_page_view.hpp"

namespace quorbelui::workbench {

namespace {
constexpr int kOffscreenOrigin = -30000;
}  // namespace

WorkbenchMotionResources::MakeWindow GtkMotionWindow::factory(WorkbenchMotionResources::HostMode mode) {
  return [mode](const WorkbenchMotionRect& frame) -> std::shared_ptr<WorkbenchMotionWindow> {
    return std::make_shared<GtkMotionWindow>(mode, frame);
  };
}

GtkMotionWindow::GtkMotionWindow(WorkbenchMotionResources::HostMode mode, const WorkbenchMotionRect& frame)
    : window_(mode == WorkbenchMotionResources::HostMode::offscreenWindow ? gtk_window_new(GTK_WINDOW_POPUP)
                                                                            : gtk_offscreen_window_new()) {
  g_object_ref_sink(window_);
  gtk_window_set_decorated(GTK_WINDOW(window_), FALSE);
  gtk_window_set_default_size(GTK_WINDOW(window_), int(std::lround(frame.width)), int(std::lround(frame.height)));
}

GtkMotionWindow::~GtkMotionWindow() {
  close();
  g_object_unref(window_);
}

void GtkMotionWindow::setContent(PageView* view) {
  if (GtkWidget* current = gtk_bin_get_child(GTK_BIN(window_))) gtk_container_remove(GTK_CONTAINER(window_), current);
  auto* page = dynamic_cast<WebKitPageView*>(view);
  if (page == nullptr) return;
  GtkWidget* widget = page->widget();
  g_object_ref(widget);
  if (GtkWidget* parent = gtk_widget_get_parent(widget)) gtk_container_remove(GTK_CONTAINER(parent), widget);
  gtk_container_add(GTK_CONTAINER(window_), widget);
  g_object_unref(widget);
  gtk_widget_show(widget);
  // An offscreen window never reaches the screen, but only a shown one
  // renders and animates its view.
  if (GTK_IS_OFFSCREEN_WINDOW(window_)) gtk_widget_show(window_);
}

void GtkMotionWindow::orderOffscreen() {
  GtkWindow* window = GTK_WINDOW(window_);
  gtk_window_set_accept_focus(window, FALSE);
  gtk_window_set_focus_on_map(window, FALSE);
  gtk_window_set_skip_taskbar_hint(window, TRUE);
  gtk_window_set_skip_pager_hint(window, TRUE);
  gtk_widget_set_opacity(window_, 0);
  gtk_window_move(window, kOffscreenOrigin, kOffscreenOrigin);
  gtk_widget_show(window_);
  // Input passes through: the window's input shape is empty.
  cairo_region_t* empty = cairo_region_create();
  gtk_widget_input_shape_combine_region(window_, empty);
  cairo_region_destroy(empty);
}

void GtkMotionWindow::close() {
  if (closed_) return;
  closed_ = true;
  // The view outlives the window: it is taken out before the window goes.
  if (GtkWidget* current = gtk_bin_get_child(GTK_BIN(window_))) gtk_container_remove(GTK_CONTAINER(window_), current);
  gtk_widget_destroy(window_);
}

}  // namespace quorbelui::workbench
