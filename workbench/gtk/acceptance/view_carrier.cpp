#include "workbench/gtk/acceptance/view_carrier.hpp"

#include <gtk/gtk.h>

namespace quorbelui::workbench {

namespace {
constexpr const char* kCarrierMark = "quorbelui-view-carrier";
}  // namespace

ViewCarrier::ViewCarrier(GtkWidget* view) : window_(gtk_offscreen_window_new()) {
  g_object_ref_sink(window_);
  g_object_set_data(G_OBJECT(window_), kCarrierMark, window_);
  gtk_container_add(GTK_CONTAINER(window_), view);
  gtk_widget_show_all(window_);
}

ViewCarrier::~ViewCarrier() {
  if (GtkWidget* child = gtk_bin_get_child(GTK_BIN(window_))) gtk_container_remove(GTK_CONTAINER(window_), child);
  gtk_widget_destroy(window_);
  g_object_unref(window_);
}

bool ViewCarrier::isCarrier(GtkWidget* window) {
  return window != nullptr && g_object_get_data(G_OBJECT(window), kCarrierMark) != nullptr;
}

}  // namespace quorbelui::workbench
