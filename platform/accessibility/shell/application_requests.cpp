// The answers of an application to the requests of the bus.

#include <cmath>
#include <cstdlib>

#include <unistd.h>

#include "platform/accessibility/protocol/limits.hpp"
#include "platform/accessibility/server/ax_server.hpp"
#include "platform/accessibility/session/bus_folder.hpp"
#include "platform/accessibility/shell/application.hpp"
#include "platform/ui/key_codes.hpp"

namespace quorbelui::platform::accessibility {

namespace {

using Kind = ElementTarget::Kind;

AxReply replyWith(const AxRequest& request, AxError code, std::optional<AxValue> value = std::nullopt) {
  AxReply reply;
  reply.id = request.id;
  reply.code = code;
  reply.value = std::move(value);
  return reply;
}

AxError codeOf(ui::AccessibilityResult result) {
  switch (result) {
    case ui::AccessibilityResult::done: return AxCode::success;
    case ui::AccessibilityResult::invalidElement: return AxCode::invalidElement;
    case ui::AccessibilityResult::unsupported: return AxCode::actionUnsupported;
    case ui::AccessibilityResult::notSettable: return AxCode::attributeUnsupported;
    case ui::AccessibilityResult::disabled: return AxCode::cannotComplete;
  }
  return AxCode::failure;
}

std::string executablePath() {
  char path[4096];
  ssize_t length = ::readlink("/proc/self/exe", path, sizeof(path) - 1);
  return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

// Pixels a point of captures: QUORBELUI_AX_BACKING_SCALE when it is a number from 1 to 4.
double backingScale() {
  std::optional<std::string> text = processEnvironment("QUORBELUI_AX_BACKING_SCALE");
  if (!text) return 1;
  char* end = nullptr;
  double scale = std::strtod(text->c_str(), &end);
  return end != text->c_str() && *end == '\0' && scale >= 1 && scale <= 4 ? scale : 1;
}

std::optional<ui::MouseEvent::Kind> mouseKind(const std::string& kind) {
  using K = ui::MouseEvent::Kind;
  if (kind == "leftDown") return K::leftDown;
  if (kind == "leftUp") return K::leftUp;
  if (kind == "rightDown") return K::rightDown;
  if (kind == "rightUp") return K::rightUp;
  if (kind == "moved") return K::moved;
  if (kind == "leftDragged") return K::leftDragged;
  if (kind == "scroll") return K::scroll;
  return std::nullopt;
}

}  // namespace

AxReply Application::answer(const AxRequest& request, std::string* pixels) {
  if (requestObserver_) requestObserver_(request);
  const std::string& op = request.op;
  if (op == "hello") {
    AxReply reply = replyWith(request, AxCode::success);
    reply.hello = HelloInfo{::getpid(),
                            options_.name,
                            options_.applicationId,
                            executablePath(),
                            options_.policy == ActivationPolicy::regular ? "regular" : "accessory",
                            kBusProtocolVersion};
    return reply;
  }
  if (op == "windows") {
    applyUpdates();
    AxReply reply = replyWith(request, AxCode::success);
    for (Window* window : windowsFrontToBack())
      reply.windows.push_back({window->number(), window->frame(), window->options().alpha, window->options().level,
                               true, window->options().title, window->stamp()});
    return reply;
  }
  if (op == "activate") {
    activate();
    return replyWith(request, AxCode::success);
  }
  if (op == "elementAtPoint") {
    if (!request.point) return replyWith(request, AxCode::illegalArgument);
    std::optional<AxElementRef> found = elementAt(*request.point);
    return found ? replyWith(request, AxCode::success, *found) : replyWith(request, AxCode::noValue);
  }
  if (op == "post") {
    if (!request.input) return replyWith(request, AxCode::illegalArgument);
    return replyWith(request, post(*request.input));
  }
  if (op == "capture") return capture(request, pixels);
  return answerElement(request);
}

AxReply Application::answerElement(const AxRequest& request) {
  const std::string& op = request.op;
  bool known = op == "attributes" || op == "attributeNames" || op == "actionNames" || op == "perform" ||
               op == "isSettable" || op == "set";
  if (!known) return replyWith(request, AxCode::notImplemented);
  if (!request.element) return replyWith(request, AxCode::illegalArgument);
  const ProjectedElement* element = projection().find(*request.element);
  if (element == nullptr) return replyWith(request, AxCode::invalidElement);
  if (op == "attributes") {
    AxReply reply = replyWith(request, AxCode::success);
    reply.values.reserve(request.names.size());
    for (const std::string& name : request.names) {
      if (const AxValue* value = element->attribute(name)) {
        reply.values.push_back({AxCode::success, *value});
      } else {
        const AxTexts& common = commonAttributeNames();
        bool answered = std::find(common.begin(), common.end(), name) != common.end();
        reply.values.push_back({answered ? AxCode::noValue : AxCode::attributeUnsupported, std::nullopt});
      }
    }
    return reply;
  }
  if (op == "attributeNames") {
    AxTexts names;
    for (const auto& [name, value] : element->attributes) names.push_back(name);
    return replyWith(request, AxCode::success, names);
  }
  if (op == "actionNames") return replyWith(request, AxCode::success, element->actions);
  if (!request.name) return replyWith(request, AxCode::illegalArgument);
  if (op == "isSettable") {
    bool settable =
        std::find(element->settable.begin(), element->settable.end(), *request.name) != element->settable.end();
    if (!settable && element->attribute(*request.name) == nullptr)
      return replyWith(request, AxCode::attributeUnsupported);
    return replyWith(request, AxCode::success, settable);
  }
  ProjectedElement copy = *element;
  if (op == "perform") return replyWith(request, perform(copy, *request.name));
  if (!request.value) return replyWith(request, AxCode::illegalArgument);
  return replyWith(request, set(copy, *request.name, *request.value));
}

AxError Application::perform(ProjectedElement& element, const std::string& action) {
  if (std::find(element.actions.begin(), element.actions.end(), action) == element.actions.end())
    return AxCode::actionUnsupported;
  const ElementTarget& target = element.target;
  invalidate();
  switch (target.kind) {
    case Kind::content: return codeOf(target.window->content().perform(target.hostElement, action));
    case Kind::titleBar: return codeOf(target.window->titleBar().perform(target.hostElement, action));
    case Kind::window: orderFront(*target.window); return AxCode::success;
    case Kind::menuBarItem:
      if (action == "AXPress" && openMenu_ != std::pair(target.bar, target.menu)) {
        openMenu_ = std::pair(target.bar, target.menu);
      } else {
        openMenu_.reset();
      }
      return AxCode::success;
    case Kind::menu:
      if (target.bar == 2) popUp_.clear();
      openMenu_.reset();
      return AxCode::success;
    case Kind::menuItem:
      if (action == "AXCancel") {
        if (target.bar == 2) popUp_.clear();
        openMenu_.reset();
        return AxCode::success;
      }
      return pickMenuItem(target.bar, target.menu, target.item);
    default: return AxCode::actionUnsupported;
  }
}

AxError Application::pickMenuItem(int which, int menu, int item) {
  std::vector<Menu>& menus = *bar(which);
  if (menu >= int(menus.size()) || item >= int(menus[menu].items.size())) return AxCode::invalidElement;
  MenuItem picked = menus[menu].items[item];
  if (!picked.enabled) return AxCode::cannotComplete;
  if (which == 2) popUp_.clear();
  openMenu_.reset();
  invalidate();
  if (picked.action) picked.action();
  return AxCode::success;
}

AxError Application::set(ProjectedElement& element, const std::string& name, const AxValue& value) {
  if (std::find(element.settable.begin(), element.settable.end(), name) == element.settable.end())
    return element.attribute(name) ? AxCode::attributeUnsupported : AxCode::attributeUnsupported;
  const ElementTarget& target = element.target;
  if (target.kind != Kind::content && target.kind != Kind::titleBar) return AxCode::attributeUnsupported;
  WindowContent& host = target.kind == Kind::content ? target.window->content() : target.window->titleBar();
  invalidate();
  if (name == "AXFocused") {
    const bool* focused = std::get_if<bool>(&value);
    if (focused == nullptr) return AxCode::illegalArgument;
    return *focused ? codeOf(host.setFocus(target.hostElement)) : AxCode::success;
  }
  if (const std::string* text = std::get_if<std::string>(&value))
    return codeOf(host.setValue(target.hostElement, *text));
  if (const double* number = std::get_if<double>(&value)) return codeOf(host.setValue(target.hostElement, *number));
  if (const bool* flag = std::get_if<bool>(&value)) return codeOf(host.setValue(target.hostElement, *flag ? 1.0 : 0.0));
  return AxCode::illegalArgument;
}

std::optional<AxElementRef> Application::elementAt(ui::Point global) {
  // Open menus lie over everything else; then the windows front to back.
  std::optional<AxElementRef> best;
  for (const ProjectedElement& element : projection().elements()) {
    Kind kind = element.target.kind;
    if ((kind == Kind::menuItem || kind == Kind::menuBarItem) && element.frame.contains(global)) {
      if (kind == Kind::menuItem) return element.ref;
      best = element.ref;
    }
  }
  if (best) return best;
  for (Window* window : windowsFrontToBack()) {
    if (!window->frame().contains(global)) continue;
    std::string key = "w" + std::to_string(window->number());
    if (window->contentFrame().contains(global)) {
      ui::Rect content = window->contentFrame();
      if (auto id = window->content().elementAt({global.x - content.x, global.y - content.y}))
        return registry_.idFor(key + "/c" + std::to_string(*id));
    }
    if (window->hasToolbar()) {
      ui::Rect bar = window->titleBarFrame();
      if (auto id = window->titleBar().elementAt({global.x - bar.x, global.y - bar.y}))
        if (projection().find(registry_.idFor(key + "/b" + std::to_string(*id))))
          return registry_.idFor(key + "/b" + std::to_string(*id));
    }
    return registry_.idFor(key);
  }
  return std::nullopt;
}

AxError Application::post(const PostedInput& input) {
  invalidate();
  if (input.kind == "keyDown" || input.kind == "keyUp") {
    if (!input.code || *input.code < 0 || *input.code > 0xFFFF) return AxCode::illegalArgument;
    if (input.kind == "keyUp") return AxCode::success;
    ui::KeyEvent key{static_cast<std::uint16_t>(*input.code), static_cast<std::uint64_t>(input.flags.value_or(0)),
                     input.text};
    if (server_) {
      BusEvent event{"keyDown", std::nullopt, std::nullopt,
                     input.text ? input.text : ui::usLayoutCharacter(key.keyCode, false)};
      server_->broadcast(event);
    }
    // Keys reach the focused element of the key window; with none, they go nowhere.
    if (Window* target = keyWindow()) target->content().handle(key);
    return AxCode::success;
  }
  std::optional<ui::MouseEvent::Kind> kind = mouseKind(input.kind);
  if (!kind || !input.point || !input.window) return AxCode::illegalArgument;
  ui::Point global = *input.point;
  if (*kind == ui::MouseEvent::Kind::leftDown && server_)
    server_->broadcast({"leftMouseDown", std::nullopt, global, std::nullopt});
  // An open pop-up takes the click; a click elsewhere closes it.
  if (!popUp_.empty() && (*kind == ui::MouseEvent::Kind::leftDown || *kind == ui::MouseEvent::Kind::rightDown)) {
    ui::Rect menu(popUpOrigin_.x, popUpOrigin_.y, VirtualDisplay::menuWidth,
                  VirtualDisplay::menuItemHeight * double(popUp_.front().items.size()));
    if (menu.contains(global)) {
      int item = static_cast<int>((global.y - menu.y) / VirtualDisplay::menuItemHeight);
      return pickMenuItem(2, 0, item);
    }
    popUp_.clear();
  }
  Window* window = windowNumbered(*input.window);
  if (window == nullptr) return AxCode::illegalArgument;
  ui::MouseEvent event{*kind, {}, static_cast<int>(input.clicks.value_or(1))};
  ui::Rect content = window->contentFrame();
  ui::Rect bar = window->titleBarFrame();
  if (bar.contains(global)) {
    event.point = {global.x - bar.x, global.y - bar.y};
    if (*kind == ui::MouseEvent::Kind::leftDown) orderFront(*window);
    window->titleBar().handle(event);
    return AxCode::success;
  }
  event.point = {global.x - content.x, global.y - content.y};
  if (*kind == ui::MouseEvent::Kind::leftDown && content.contains(global) && !window->isKey() &&
      window->options().canBecomeKey)
    orderFront(*window);
  window->content().handle(event);
  return AxCode::success;
}

AxReply Application::capture(const AxRequest& request, std::string* pixels) {
  if (!request.window) return replyWith(request, AxCode::illegalArgument);
  Window* window = windowNumbered(*request.window);
  if (window == nullptr) return replyWith(request, AxCode::invalidElement);
  double scale = backingScale();
  ui::Rect frame = window->frame();
  if (frame.width * scale > BusLimits::captureSide || frame.height * scale > BusLimits::captureSide ||
      frame.width * scale < 1 || frame.height * scale < 1)
    return replyWith(request, AxCode::failure);
  ui::RgbaRaster raster = window->draw(scale);
  if (pixels != nullptr) pixels->assign(reinterpret_cast<const char*>(raster.samples.data()), raster.samples.size());
  return replyWith(request, AxCode::success, ui::Size{double(raster.width), double(raster.height)});
}

}  // namespace quorbelui::platform::accessibility
