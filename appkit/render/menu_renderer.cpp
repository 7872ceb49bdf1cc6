// Menus as trees, read without opening them.

#include "appkit/render/appkit_renderer.hpp"
#include "platform/foundation/unicode.hpp"

namespace quorbelui::appkit {

namespace {

namespace w = platform::widgets;

constexpr std::string_view kMenuIDPrefix = "ak:menu/";

SemanticNode menuItemNode(const NSMenuItem& item, const std::string& itemPath);

SemanticNode menuTree(const NSMenu& menu, const std::string& title, const std::string& itemPath) {
  SemanticNode node;
  const auto& items = menu.itemArray();
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i]->isSeparatorItem()) continue;
    node.children.push_back(menuItemNode(*items[i], itemPath + "/item[" + std::to_string(i) + "]"));
  }
  node.id = std::string(kMenuIDPrefix) + itemPath;
  node.role = Role::Kind::menu;
  if (!title.empty()) node.text = title;
  node.attributes.insert_or_assign(std::string(AppKitRenderer::MenuAttribute::closed), AttributeValue(true));
  node.isVisible = false;
  return node;
}

SemanticNode menuItemNode(const NSMenuItem& item, const std::string& itemPath) {
  if (item.submenu) {
    SemanticNode node = menuTree(*item.submenu, item.title, itemPath);
    node.attributes.insert_or_assign(std::string(AppKitRenderer::MenuAttribute::enabled), AttributeValue(item.isEnabled));
    if (!item.identifier.empty()) node.id = item.identifier;
    return node;
  }
  SemanticNode node;
  node.role = Role::Kind::button;
  node.attributes.insert_or_assign(std::string(AppKitRenderer::MenuAttribute::enabled), AttributeValue(item.isEnabled));
  node.attributes.insert_or_assign(std::string(AppKitRenderer::MenuAttribute::closed), AttributeValue(true));
  if (std::optional<std::string> shortcut = AppKitRenderer::keyEquivalent(item))
    node.attributes.insert_or_assign(std::string(AppKitRenderer::MenuAttribute::keyEquivalent), AttributeValue(*shortcut));
  if (item.state == w::NSControlStateValue::on)
    node.attributes.insert_or_assign(std::string(AppKitRenderer::MenuAttribute::state), AttributeValue("on"));
  else if (item.state == w::NSControlStateValue::mixed)
    node.attributes.insert_or_assign(std::string(AppKitRenderer::MenuAttribute::state), AttributeValue("mixed"));
  node.id = item.identifier.empty() ? std::string(kMenuIDPrefix) + itemPath : item.identifier;
  if (!item.title.empty()) node.text = item.title;
  node.isVisible = false;
  return node;
}

}  // namespace

SemanticNode AppKitRenderer::tree(const NSMenu& menu) {
  return menuTree(menu, menu.title, std::string(rootPath)).withAssignedStructuralPaths(rootPath);
}

std::optional<std::string> AppKitRenderer::keyEquivalent(const NSMenuItem& item) {
  if (item.keyEquivalent.empty()) return std::nullopt;
  return shortcutText(item.keyEquivalent, item.keyEquivalentModifierMask);
}

std::string AppKitRenderer::shortcutText(std::string_view key, std::uint64_t flags) {
  using F = w::NSEventModifierFlags;
  std::string upper = foundation::toUpperCase(key);
  // An upper-case letter implies shift.
  bool impliedShift = foundation::toLowerCase(key) != key && upper == key;
  std::string out;
  if (flags & F::control) out += "\u2303";
  if (flags & F::option) out += "\u2325";
  if ((flags & F::shift) || impliedShift) out += "\u21E7";
  if (flags & F::command) out += "\u2318";
  return out + upper;
}

}  // namespace quorbelui::appkit
