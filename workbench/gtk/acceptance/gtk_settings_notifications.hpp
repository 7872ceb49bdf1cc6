#pragma once
// Named notifications of the default GtkSettings: a notification named N is
// a change of the setting N ("notify::N"). The desktop's reduce-motion
// switch is the setting "gtk-enable-animations". GTK thread only.

#include <map>
#include <memory>
#include <string>

#include "workbench/core/motion/workbench_motion_publisher.hpp"

namespace quorbelui::workbench {

inline constexpr const char* kReduceMotionSetting = "gtk-enable-animations";

class GtkSettingsNotifications : public WorkbenchNotificationCenter {
 public:
  GtkSettingsNotifications() = default;
  ~GtkSettingsNotifications() override;
  GtkSettingsNotifications(const GtkSettingsNotifications&) = delete;
  GtkSettingsNotifications& operator=(const GtkSettingsNotifications&) = delete;

  ObserverId addObserver(const std::string& name, std::function<void()> notified) override;
  void removeObserver(ObserverId id) override;

 private:
  // Signal handler ids by observer id, with the callbacks they call.
  std::map<ObserverId, std::pair<unsigned long, std::unique_ptr<std::function<void()>>>> handlers_;
  ObserverId next_ = 0;
};

}  // namespace quorbelui::workbench
