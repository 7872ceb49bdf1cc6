#include "platform/widgets/window/ns_application.hpp"

namespace quorbelui::platform::widgets {

NSApplication& NSApplication::shared() {
  static NSApplication application;
  return application;
}

namespace {

accessibility::ActivationPolicy shellPolicy(NSApplicationActivationPolicy policy) {
  return policy == NSApplicationActivationPolicy::accessory ? accessibility::ActivationPolicy::accessory
                                                            : accessibility::ActivationPolicy::regular;
}

}  // namespace

void NSApplication::setActivationPolicy(NSApplicationActivationPolicy policy) {
  policy_ = policy;
  if (shell_) shell_->setActivationPolicy(shellPolicy(policy));
}

accessibility::Application& NSApplication::shell() {
  if (!shell_) {
    accessibility::ApplicationOptions options{name, applicationId, shellPolicy(policy_)};
    shell_ = std::make_unique<accessibility::Application>(std::move(options), std::vector<std::string>{name});
  }
  return *shell_;
}

int NSApplication::run(std::function<void()> serving) {
  accessibility::Application& app = shell();
  if (mainMenu) app.setMenuBar(shellMenus(*mainMenu));
  return app.run(std::nullopt, std::move(serving));
}

void NSApplication::terminate(int status) {
  if (shell_) shell_->quit(status);
}

std::vector<accessibility::Menu> shellMenus(const NSMenu& mainMenu) {
  std::vector<accessibility::Menu> menus;
  for (const auto& item : mainMenu.itemArray()) {
    if (!item->submenu) continue;
    accessibility::Menu menu{item->title, {}};
    for (const auto& entry : item->submenu->itemArray()) {
      if (entry->isSeparatorItem()) continue;
      menu.items.push_back({entry->title, entry->action, entry->isEnabled});
    }
    menus.push_back(std::move(menu));
  }
  return menus;
}

}  // namespace quorbelui::platform::widgets
