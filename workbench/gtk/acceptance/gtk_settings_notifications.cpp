#include "workbench/gtk/acceptance/gtk_settings_notifications.hpp"

#include <gtk/gtk.h>

namespace quorbelui::workbench {

GtkSettingsNotifications::~GtkSettingsNotifications() {
  while (!handlers_.empty()) removeObserver(handlers_.begin()->first);
}

WorkbenchNotificationCenter::ObserverId GtkSettingsNotifications::addObserver(const std::string& name,
                                                                             std::function<void()> notified) {
  auto callback = std::make_unique<std::function<void()>>(std::move(notified));
  const std::string signal = "notify::" + name;
  const gulong handler = g_signal_connect(gtk_settings_get_default(), signal.c_str(),
                                          G_CALLBACK(+[](GObject*, GParamSpec*, gpointer data) {
                                            (*static_cast<std::function<void()>*>(data))();
                                          }),
                                          callback.get());
  handlers_.emplace(++next_, std::make_pair(handler, std::move(callback)));
  return next_;
}

void GtkSettingsNotifications::removeObserver(ObserverId id) {
  auto found = handlers_.find(id);
  if (found == handlers_.end()) return;
  g_signal_handler_disconnect(gtk_settings_get_default(), found->second.first);
  handlers_.erase(found);
}

}  // namespace quorbelui::workbench
