#include "workbench/gtk/host/gtk_desktop_services.hpp"

#include <memory>

#include <gtk/gtk.h>

#include "workbench/core/log/workbench_log.hpp"

namespace quorbelui::workbench {

namespace {

namespace desktop_texts {
constexpr const char* kJsonFilterName = "JSON";
constexpr std::string_view kOpenFailed = "QuorbelUI workbench could not open an address: ";
}  // namespace desktop_texts
using namespace desktop_texts;

// Shows the chooser without a parent window and returns at once; its answer
// goes to `done`, and the chooser is released after it.
void showChooser(GtkFileChooserNative* chooser, DesktopServices::Chosen done) {
  gtk_file_chooser_set_select_multiple(GTK_FILE_CHOOSER(chooser), FALSE);
  g_signal_connect_data(
      chooser, "response", G_CALLBACK(+[](GtkNativeDialog* dialog, gint response, gpointer data) {
        auto* chosen = static_cast<DesktopServices::Chosen*>(data);
        std::optional<std::filesystem::path> path;
        if (response == GTK_RESPONSE_ACCEPT) {
          if (gchar* file = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog))) {
            path = std::filesystem::path(file);
            g_free(file);
          }
        }
        if (*chosen) (*chosen)(std::move(path));
        g_object_unref(dialog);
      }),
      new DesktopServices::Chosen(std::move(done)),
      +[](gpointer data, GClosure*) { delete static_cast<DesktopServices::Chosen*>(data); }, GConnectFlags(0));
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser));
}

}  // namespace

void GtkDesktopServices::chooseFolder(const std::string& acceptLabel, Chosen done) {
  GtkFileChooserNative* chooser = gtk_file_chooser_native_new(acceptLabel.c_str(), nullptr,
                                                              GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER,
                                                              acceptLabel.c_str(), nullptr);
  showChooser(chooser, std::move(done));
}

void GtkDesktopServices::chooseJsonFile(const std::string& message, Chosen done) {
  GtkFileChooserNative* chooser =
      gtk_file_chooser_native_new(message.c_str(), nullptr, GTK_FILE_CHOOSER_ACTION_OPEN, nullptr, nullptr);
  GtkFileFilter* json = gtk_file_filter_new();
  gtk_file_filter_set_name(json, kJsonFilterName);
  gtk_file_filter_add_mime_type(json, "application/json");
  gtk_file_filter_add_pattern(json, "*.json");
  gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(chooser), json);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser), TRUE);
  showChooser(chooser, std::move(done));
}

bool GtkDesktopServices::copyText(std::string_view text) {
  GdkDisplay* display = gdk_display_get_default();
  if (display == nullptr) return false;
  GtkClipboard* clipboard = gtk_clipboard_get_for_display(display, GDK_SELECTION_CLIPBOARD);
  if (clipboard == nullptr) return false;
  gtk_clipboard_set_text(clipboard, text.data(), static_cast<gint>(text.size()));
  return true;
}

void GtkDesktopServices::openURI(const std::string& uri) {
  GError* error = nullptr;
  if (!g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error)) {
    logLine(std::string(kOpenFailed) + (error != nullptr ? error->message : uri));
    g_clear_error(&error);
  }
}

}  // namespace quorbelui::workbench
