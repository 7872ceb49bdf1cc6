#include "platform/widgets/menu/ns_menu.hpp"

namespace quorbelui::platform::widgets {

std::shared_ptr<NSMenuItem> NSMenuItem::separatorItem() {
  auto item = std::make_shared<NSMenuItem>();
  item->separator_ = true;
  item->keyEquivalentModifierMask = 0;
  return item;
}

NSMenuItem& NSMenu::addItem(std::shared_ptr<NSMenuItem> item) {
  items_.push_back(std::move(item));
  return *items_.back();
}

NSMenuItem& NSMenu::addItem(std::string title, std::string keyEquivalent, std::function<void()> action) {
  return addItem(std::make_shared<NSMenuItem>(std::move(title), std::move(keyEquivalent), std::move(action)));
}

}  // namespace quorbelui::platform::widgets
