// The application's elements, built from its windows and menus.

#include <algorithm>

#include "platform/accessibility/shell/application.hpp"
#include "platform/accessibility/shell/virtual_display.hpp"
#include "platform/foundation/overloaded.hpp"
#include "platform/foundation/unicode.hpp"
#include "platform/ui/accessibility_names.hpp"

namespace quorbelui::platform::accessibility {

namespace {

using Kind = ElementTarget::Kind;

void put(ProjectedElement& element, const char* name, AxValue value) {
  element.attributes.emplace_back(name, std::move(value));
}

void putFrame(ProjectedElement& element, const ui::Rect& frame) {
  element.frame = frame;
  put(element, "AXPosition", frame.origin());
  put(element, "AXSize", frame.size());
}

// The width a menu title takes in a bar.
double titleWidth(const std::string& title) { return 16 + 8 * double(foundation::graphemeCount(title)); }

std::string barKey(int which) { return which == 0 ? "menubar" : which == 1 ? "extras" : "popup"; }

// The items of a menu, one under the other from `origin`; without one (a closed menu) with empty frames.
AxElementList projectMenuItems(AxProjection& out, ElementRegistry& registry, const Menu& menu, const std::string& key,
                               ElementTarget target, AxElementRef parent, std::optional<ui::Point> origin) {
  AxElementList entries;
  for (int i = 0; i < int(menu.items.size()); ++i) {
    ProjectedElement entry;
    entry.ref = registry.idFor(key + "/" + std::to_string(i));
    entry.target = target;
    entry.target.item = i;
    put(entry, "AXRole", std::string("AXMenuItem"));
    put(entry, "AXRoleDescription", std::string("menu item"));
    put(entry, "AXTitle", menu.items[i].title);
    put(entry, "AXEnabled", menu.items[i].enabled);
    putFrame(entry, origin ? ui::Rect(origin->x, origin->y + VirtualDisplay::menuItemHeight * i,
                                      VirtualDisplay::menuWidth, VirtualDisplay::menuItemHeight)
                           : ui::Rect());
    put(entry, "AXParent", parent);
    entry.actions = {"AXPress", "AXCancel"};
    entries.push_back(entry.ref);
    out.add(std::move(entry));
  }
  return entries;
}

}  // namespace

std::vector<Menu>* Application::bar(int which) { return which == 0 ? &menuBar_ : which == 1 ? &extras_ : &popUp_; }

std::vector<Window*> Application::windowsFrontToBack() {
  std::vector<Window*> out;
  for (auto& window : windows_) out.push_back(window.get());
  std::stable_sort(out.begin(), out.end(), [](const Window* a, const Window* b) {
    if (a->options().level != b->options().level) return a->options().level > b->options().level;
    return a->stamp() > b->stamp();
  });
  return out;
}

Window* Application::keyWindow() {
  for (auto& window : windows_)
    if (window->isKey()) return window.get();
  return nullptr;
}

Window* Application::windowNumbered(std::int64_t number) {
  for (auto& window : windows_)
    if (window->number() == number) return window.get();
  return nullptr;
}

void Application::applyUpdates() {
  // A pass over unchanged content still walks it: only pending changes are applied.
  for (auto& window : windows_) {
    if (!window->hasPendingUpdates()) continue;
    invalidate();
    window->update();
  }
}

const AxProjection& Application::projection() {
  applyUpdates();
  if (!projection_) projection_ = buildProjection();
  return *projection_;
}

AxProjection Application::buildProjection() {
  AxProjection out;
  ProjectedElement app;
  app.ref = kApplicationElement;
  std::vector<Window*> ordered = windowsFrontToBack();
  AxElementList windows, children;
  for (Window* window : ordered) windows.push_back(registry_.idFor("w" + std::to_string(window->number())));
  children = windows;
  put(app, "AXRole", std::string("AXApplication"));
  put(app, "AXRoleDescription", std::string("application"));
  put(app, "AXTitle", options_.name);
  put(app, "AXEnabled", true);
  put(app, "AXWindows", windows);
  if (Window* key = keyWindow()) {
    AxElementRef keyRef = registry_.idFor("w" + std::to_string(key->number()));
    put(app, "AXFocusedWindow", keyRef);
    put(app, "AXMainWindow", keyRef);
    if (auto focused = key->content().focusedElement())
      put(app, "AXFocusedUIElement",
          registry_.idFor("w" + std::to_string(key->number()) + "/c" + std::to_string(*focused)));
  }
  if (!menuBar_.empty()) {
    AxElementRef menuBar = registry_.idFor("menubar");
    put(app, "AXMenuBar", menuBar);
    children.push_back(menuBar);
  }
  if (!extras_.empty()) put(app, "AXExtrasMenuBar", registry_.idFor("extras"));
  if (!popUp_.empty()) children.push_back(registry_.idFor("popup" + std::to_string(popUpSerial_)));
  put(app, "AXChildren", children);
  out.add(std::move(app));

  for (Window* window : ordered) projectWindow(out, *window, kApplicationElement);
  if (!menuBar_.empty()) projectMenuBar(out, 0, kApplicationElement);
  if (!extras_.empty()) projectMenuBar(out, 1, kApplicationElement);
  if (!popUp_.empty()) projectPopUp(out, kApplicationElement);
  return out;
}

void Application::projectWindow(AxProjection& out, Window& window, AxElementRef parent) {
  std::string key = "w" + std::to_string(window.number());
  ProjectedElement element;
  element.ref = registry_.idFor(key);
  element.target = {Kind::window, &window};
  put(element, "AXRole", std::string("AXWindow"));
  put(element, "AXSubrole", std::string("AXStandardWindow"));
  put(element, "AXRoleDescription", std::string("standard window"));
  put(element, "AXTitle", window.options().title);
  put(element, "AXEnabled", true);
  put(element, "AXFocused", window.isKey());
  put(element, "AXMain", window.isKey());
  put(element, "AXMinimized", false);
  putFrame(element, window.frame());
  put(element, "AXParent", parent);
  element.actions = {"AXRaise"};

  AxElementList children;
  if (window.hasToolbar()) {
    ui::AccessibilityElement bar = window.titleBar().accessibilityTree();
    ui::Point origin = window.titleBarFrame().origin();
    ProjectedElement toolbar;
    toolbar.ref = registry_.idFor(key + "/toolbar");
    toolbar.target = {Kind::toolbar, &window};
    AxElementList buttons;
    std::optional<ui::Rect> span;
    std::function<void(const ui::AccessibilityElement&)> collect = [&](const ui::AccessibilityElement& e) {
      if (e.role == "AXButton") {
        buttons.push_back(projectHosted(out, window, true, e, toolbar.ref, element.ref, origin));
        ui::Rect f = e.frame.offsetBy(origin.x, origin.y);
        if (!span) {
          span = f;
        } else {
          double minX = std::min(span->minX(), f.minX()), minY = std::min(span->minY(), f.minY());
          span = ui::Rect(minX, minY, std::max(span->maxX(), f.maxX()) - minX, std::max(span->maxY(), f.maxY()) - minY);
        }
        return;
      }
      for (const auto& child : e.children) collect(child);
    };
    collect(bar);
    put(toolbar, "AXRole", std::string("AXToolbar"));
    put(toolbar, "AXRoleDescription", std::string("toolbar"));
    put(toolbar, "AXEnabled", true);
    putFrame(toolbar, span.value_or(window.titleBarFrame()));
    put(toolbar, "AXChildren", buttons);
    put(toolbar, "AXParent", element.ref);
    put(toolbar, "AXWindow", element.ref);
    children.push_back(toolbar.ref);
    out.add(std::move(toolbar));
  }
  ui::AccessibilityElement root = window.content().accessibilityTree();
  children.push_back(projectHosted(out, window, false, root, element.ref, element.ref, window.contentFrame().origin()));
  put(element, "AXChildren", children);
  out.add(std::move(element));
}

AxElementRef Application::projectHosted(AxProjection& out, Window& window, bool bar,
                                        const ui::AccessibilityElement& source, AxElementRef parent,
                                        AxElementRef windowRef, ui::Point origin) {
  std::string prefix = "w" + std::to_string(window.number()) + (bar ? "/b" : "/c");
  ProjectedElement element;
  element.ref = registry_.idFor(prefix + std::to_string(source.id));
  element.target = {bar ? Kind::titleBar : Kind::content, &window, source.id};
  put(element, "AXRole", source.role);
  if (source.subrole) put(element, "AXSubrole", *source.subrole);
  put(element, "AXRoleDescription", source.roleDescription);
  if (source.title) put(element, "AXTitle", *source.title);
  if (source.description) put(element, "AXDescription", *source.description);
  if (source.value) put(element, "AXValue", std::visit([](const auto& v) { return AxValue(v); }, *source.value));
  if (source.minValue) put(element, "AXMinValue", *source.minValue);
  if (source.maxValue) put(element, "AXMaxValue", *source.maxValue);
  if (source.identifier) put(element, "AXIdentifier", *source.identifier);
  put(element, "AXEnabled", source.enabled);
  put(element, "AXFocused", source.focused);
  putFrame(element, source.frame.offsetBy(origin.x, origin.y));
  AxElementList children;
  for (const ui::AccessibilityElement& child : source.children)
    children.push_back(projectHosted(out, window, bar, child, element.ref, windowRef, origin));
  put(element, "AXChildren", std::move(children));
  if (source.verticalScrollBar)
    put(element, "AXVerticalScrollBar", registry_.idFor(prefix + std::to_string(*source.verticalScrollBar)));
  put(element, "AXParent", parent);
  put(element, "AXWindow", windowRef);
  put(element, "AXTopLevelUIElement", windowRef);
  element.actions = AxTexts(source.actions.begin(), source.actions.end());
  element.settable = AxTexts(source.settable.begin(), source.settable.end());
  AxElementRef ref = element.ref;
  out.add(std::move(element));
  return ref;
}

void Application::projectMenuBar(AxProjection& out, int which, AxElementRef parent) {
  std::vector<Menu>& menus = *bar(which);
  std::string key = barKey(which);
  ProjectedElement barElement;
  barElement.ref = registry_.idFor(key);
  barElement.target = {Kind::menuBar, nullptr, 0, which};
  put(barElement, "AXRole", std::string("AXMenuBar"));
  put(barElement, "AXRoleDescription", std::string("menu bar"));
  put(barElement, "AXEnabled", true);
  putFrame(barElement, VirtualDisplay::menuBar());
  put(barElement, "AXParent", parent);
  // Menu bar titles run from the left; status items from the right.
  double x = which == 0 ? 10 : VirtualDisplay::width - 10;
  AxElementList items;
  for (int m = 0; m < int(menus.size()); ++m) {
    const Menu& menu = menus[m];
    double width = titleWidth(menu.title);
    if (which == 1) x -= width;
    ui::Rect itemFrame(x, 0, width, VirtualDisplay::menuBarHeight);
    if (which == 0) x += width;
    std::string itemKey = key + "/" + std::to_string(m);
    ProjectedElement item;
    item.ref = registry_.idFor(itemKey);
    item.target = {Kind::menuBarItem, nullptr, 0, which, m};
    put(item, "AXRole", std::string("AXMenuBarItem"));
    put(item, "AXRoleDescription", std::string("menu bar item"));
    put(item, "AXTitle", menu.title);
    put(item, "AXEnabled", true);
    putFrame(item, itemFrame);
    put(item, "AXParent", barElement.ref);
    item.actions = {"AXPress", "AXCancel"};
    bool open = openMenu_ == std::pair(which, m);
    ui::Rect menuFrame = open ? ui::Rect(itemFrame.x, VirtualDisplay::menuBarHeight, VirtualDisplay::menuWidth,
                                         VirtualDisplay::menuItemHeight * double(menu.items.size()))
                              : ui::Rect();
    ProjectedElement menuElement;
    menuElement.ref = registry_.idFor(itemKey + "/menu");
    menuElement.target = {Kind::menu, nullptr, 0, which, m};
    put(menuElement, "AXRole", std::string("AXMenu"));
    put(menuElement, "AXRoleDescription", std::string("menu"));
    put(menuElement, "AXEnabled", true);
    putFrame(menuElement, menuFrame);
    put(menuElement, "AXParent", item.ref);
    menuElement.actions = {"AXCancel"};
    AxElementList entries = projectMenuItems(out, registry_, menu, itemKey, {Kind::menuItem, nullptr, 0, which, m},
                                             menuElement.ref, open ? std::optional(menuFrame.origin()) : std::nullopt);
    put(menuElement, "AXChildren", entries);
    put(item, "AXChildren", AxElementList{menuElement.ref});
    items.push_back(item.ref);
    out.add(std::move(menuElement));
    out.add(std::move(item));
  }
  put(barElement, "AXChildren", items);
  out.add(std::move(barElement));
}

void Application::projectPopUp(AxProjection& out, AxElementRef parent) {
  const Menu& menu = popUp_.front();
  std::string key = "popup" + std::to_string(popUpSerial_);
  ProjectedElement element;
  element.ref = registry_.idFor(key);
  element.target = {Kind::menu, nullptr, 0, 2, 0};
  put(element, "AXRole", std::string("AXMenu"));
  put(element, "AXRoleDescription", std::string("menu"));
  put(element, "AXEnabled", true);
  putFrame(element, ui::Rect(popUpOrigin_.x, popUpOrigin_.y, VirtualDisplay::menuWidth,
                             VirtualDisplay::menuItemHeight * double(menu.items.size())));
  put(element, "AXParent", parent);
  element.actions = {"AXCancel"};
  AxElementList entries =
      projectMenuItems(out, registry_, menu, key, {Kind::menuItem, nullptr, 0, 2, 0}, element.ref, popUpOrigin_);
  put(element, "AXChildren", entries);
  out.add(std::move(element));
}

}  // namespace quorbelui::platform::accessibility
