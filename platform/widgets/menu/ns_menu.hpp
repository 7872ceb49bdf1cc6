#pragma once
// Menus and their items: titles, key equivalents with modifier flags,
// states, submenus and separators.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/widgets/controls/ns_control.hpp"

namespace quorbelui::platform::widgets {

// Raw event modifier flags.
struct NSEventModifierFlags {
  static constexpr std::uint64_t capsLock = 1 << 16;
  static constexpr std::uint64_t shift = 1 << 17;
  static constexpr std::uint64_t control = 1 << 18;
  static constexpr std::uint64_t option = 1 << 19;
  static constexpr std::uint64_t command = 1 << 20;
  static constexpr std::uint64_t numericPad = 1 << 21;
  static constexpr std::uint64_t help = 1 << 22;
  static constexpr std::uint64_t function = 1 << 23;
};

class NSMenu;

class NSMenuItem {
 public:
  NSMenuItem(std::string title = {}, std::string keyEquivalent = {}, std::function<void()> action = {})
      : title(std::move(title)), keyEquivalent(std::move(keyEquivalent)), action(std::move(action)) {}
  static std::shared_ptr<NSMenuItem> separatorItem();

  std::string title;
  std::string keyEquivalent;
  std::uint64_t keyEquivalentModifierMask = NSEventModifierFlags::command;
  std::function<void()> action;
  std::string identifier;
  NSControlStateValue state = NSControlStateValue::off;
  bool isEnabled = true;
  bool isHidden = false;
  std::shared_ptr<NSMenu> submenu;
  bool isSeparatorItem() const { return separator_; }

 private:
  bool separator_ = false;
};

class NSMenu {
 public:
  explicit NSMenu(std::string title = {}) : title(std::move(title)) {}
  std::string title;
  const std::vector<std::shared_ptr<NSMenuItem>>& itemArray() const { return items_; }
  NSMenuItem& addItem(std::shared_ptr<NSMenuItem> item);
  NSMenuItem& addItem(std::string title, std::string keyEquivalent = {}, std::function<void()> action = {});

 private:
  std::vector<std::shared_ptr<NSMenuItem>> items_;
};

}  // namespace quorbelui::platform::widgets
