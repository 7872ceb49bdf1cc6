#pragma once
// The process's application: its activation policy, main menu and windows
// on the bus shell, and its event loop (the process's main loop).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/accessibility/shell/application.hpp"
#include "platform/widgets/menu/ns_menu.hpp"

namespace quorbelui::platform::widgets {

enum class NSApplicationActivationPolicy { regular, accessory };

class NSWindow;

class NSApplication {
 public:
  // The one application of the process, made on first use (main thread).
  static NSApplication& shared();

  NSApplicationActivationPolicy activationPolicy() const { return policy_; }
  // Accessory: no Dock icon or menu bar; what the application answers to hello.
  void setActivationPolicy(NSApplicationActivationPolicy policy);
  std::shared_ptr<NSMenu> mainMenu;
  // The name and id on the bus; set before the first window is shown.
  std::string name = "QuorbelUI";
  std::string applicationId = "org.quorbelui.widgets";

  // Runs the main loop with the bus served; `serving` is called once the
  // bus lists the windows. Returns the shell's exit status.
  int run(std::function<void()> serving = {});
  void terminate(int status = 0);

  // The bus shell, made on first use.
  accessibility::Application& shell();

 private:
  NSApplication() = default;
  friend class NSWindow;
  NSApplicationActivationPolicy policy_ = NSApplicationActivationPolicy::regular;
  std::unique_ptr<accessibility::Application> shell_;
};

// The shell's menus of a main menu: each item with a submenu becomes a menu of the bar.
std::vector<accessibility::Menu> shellMenus(const NSMenu& mainMenu);

}  // namespace quorbelui::platform::widgets
