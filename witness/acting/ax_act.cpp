#include "witness/acting/ax_act.hpp"

#include <algorithm>
#include <thread>

#include "platform/foundation/unicode.hpp"
#include "witness/reading/ax_answers.hpp"

namespace quorbelui::witness {
namespace {

namespace ax = platform::accessibility;
using Element = AXReader::Element;
using Failure = AXReader::Failure;

enum class KeyboardReadiness { ready, noKeyWindow, windowNotKey, focusElsewhere };

struct Target {
  AXReader& reader;
  const ActingInput& input;
  long pid;
  Element element;
  std::optional<Element> window;
};

std::vector<std::string> actionNames(ax::AxElementSource& source, const Element& element) {
  return source.actionNames(element).value.value_or(ax::AxTexts{});
}

std::optional<Element> elementAttribute(ax::AxElementSource& source, const Element& element, const char* name) {
  return answers::element(element.pid, answers::answerOf(source.attribute(element, name)));
}

NativeInput pointerInput(Target& target) {
  if (!target.window) return target.input.plain();
  std::optional<Rect> frame = target.reader.frame(*target.window);
  if (!frame) throw Failure::anchorUnreadable();
  return target.input.forWindow(target.pid, *frame);
}

NativeInput::Point clickPoint(Target& target) {
  std::optional<Rect> frame = target.reader.frame(target.element);
  if (!frame || !(frame->width > 0) || !(frame->height > 0)) throw Failure::anchorUnreadable();
  return NativeInput::Point::make(frame->x + frame->width / 2, frame->y + frame->height / 2);
}

void writeAttribute(ax::AxElementSource& source, const Element& element, const std::string& name,
                    const ax::AxValue& value) {
  ax::AxResult<bool> settable = source.isSettable(element, name);
  if (!settable.ok() || !*settable.value) throw Failure::attributeNotSettable(name);
  ax::AxError code = source.set(element, name, value);
  if (code != ax::AxCode::success) throw Failure::actionRefused(code);
}

void ensureFocused(ax::AxElementSource& source, const Element& element) {
  if (answers::boolean(answers::answerOf(source.attribute(element, "AXFocused"))) == true) return;
  writeAttribute(source, element, "AXFocused", true);
}

KeyboardReadiness keyboardReadiness(ax::AxElementSource& source, long pid, const Element& target) {
  Element application = ax::applicationElement(pid);
  std::optional<Element> keyWindow = elementAttribute(source, application, "AXFocusedWindow");
  if (!keyWindow) return KeyboardReadiness::noKeyWindow;
  std::optional<Element> window = elementAttribute(source, target, "AXWindow");
  if (window && *window != *keyWindow) return KeyboardReadiness::windowNotKey;
  std::optional<Element> focused = elementAttribute(source, application, "AXFocusedUIElement");
  for (int step = 0; focused && step < kFocusAncestry; ++step) {
    if (*focused == target) return KeyboardReadiness::ready;
    if (step + 1 < kFocusAncestry) focused = elementAttribute(source, *focused, "AXParent");
  }
  return KeyboardReadiness::focusElsewhere;
}

void requireKeyboardReadiness(KeyboardReadiness readiness) {
  switch (readiness) {
    case KeyboardReadiness::ready: return;
    case KeyboardReadiness::noKeyWindow:
      throw Failure::inputNotDeliverable("the app has no key window, so keystrokes sent to it are dropped");
    case KeyboardReadiness::windowNotKey:
      throw Failure::inputNotDeliverable("the target element is in a window that is not the app's key window");
    case KeyboardReadiness::focusElsewhere:
      throw Failure::inputNotDeliverable(
          "keyboard focus is not on the target element, so keystrokes would reach a different control");
  }
}

void prepareKeyboard(Target& target) {
  ensureFocused(target.reader.source(), target.element);
  requireKeyboardReadiness(keyboardReadiness(target.reader.source(), target.pid, target.element));
}

void perform(Target& target, const std::string& name) {
  ax::AxElementSource& source = target.reader.source();
  std::vector<std::string> available = actionNames(source, target.element);
  bool advertised = std::find(available.begin(), available.end(), name) != available.end();
  if (name == "AXPress" && !advertised) {
    NativeInput input = pointerInput(target);
    input.click(clickPoint(target), target.pid);
    return;
  }
  if (!advertised) throw Failure::actionUnsupported(name, available);
  ax::AxError code = source.perform(target.element, name);
  if (code != ax::AxCode::success) throw Failure::actionRefused(code);
}

void readBack(Target& target, const std::string& text) {
  auto read = [&] { return target.reader.stringAttribute("AXValue", target.element); };
  std::optional<std::string> value = read();
  for (int attempts = kReadBackAttempts; value; value = read()) {
    if (*value == text) return;
    if (--attempts == 0)
      throw Failure::inputNotApplied(static_cast<long long>(foundation::graphemeCount(text)),
                                     static_cast<long long>(foundation::graphemeCount(*value)));
    target.input.wait(kReadBackPause);
  }
}

void setValue(Target& target, const std::string& text) {
  ax::AxElementSource& source = target.reader.source();
  std::string role = target.reader.stringAttribute("AXRole", target.element).value_or("");
  if (textEntryRoles().count(role) == 0) {
    writeAttribute(source, target.element, "AXValue", text);
    return;
  }
  bool secure = target.reader.stringAttribute("AXSubrole", target.element) == "AXSecureTextField";
  prepareKeyboard(target);
  NativeInput input = target.input.plain();
  input.key(KeyChord::parse("cmd+a"), target.pid);
  if (text.empty())
    input.key(KeyChord::parse("backspace"), target.pid);
  else
    input.type(text, target.pid);
  if (!secure) readBack(target, text);
}

void scrollTo(Target& target, double fraction) {
  ax::AxElementSource& source = target.reader.source();
  std::optional<Element> bar = target.element;
  if (target.reader.stringAttribute("AXRole", target.element) != "AXScrollBar")
    bar = elementAttribute(source, target.element, "AXVerticalScrollBar");
  if (!bar) throw Failure::actionUnsupported("scroll-to", actionNames(source, target.element));
  writeAttribute(source, *bar, "AXValue", fraction);
}

}  // namespace

const std::set<std::string, std::less<>>& textEntryRoles() {
  static const std::set<std::string, std::less<>> roles{"AXTextField", "AXTextArea", "AXComboBox"};
  return roles;
}

ActingInput ActingInput::onBus(const std::filesystem::path& folder) {
  return {[folder] { return NativeInput::onBus(folder); },
          [folder](long pid, const Rect& frame) { return NativeInput::onBus(folder, pid, frame); },
          [](std::chrono::milliseconds pause) { std::this_thread::sleep_for(pause); }};
}

void act(AXReader& reader, const ActingInput& input, long pid, std::string_view path, const Surface& surface,
         const AXAction& action) {
  if (pid < 2) throw NativeInput::Failure::invalidPID();
  AXReader::SurfaceRoot resolved = reader.surfaceRoot(pid, surface);
  std::optional<Element> element = reader.elementAtPath(path, resolved.root);
  if (!element) throw Failure::elementNotFound();
  Target target{reader, input, pid, *element, resolved.window};
  using Kind = AXAction::Kind;
  switch (action.kind) {
    case Kind::perform: return perform(target, action.text);
    case Kind::setValue: return setValue(target, action.text);
    case Kind::scrollTo: return scrollTo(target, action.fraction);
    case Kind::type: prepareKeyboard(target); return input.plain().type(action.text, pid);
    case Kind::key: prepareKeyboard(target); return input.plain().key(action.chord, pid);
    case Kind::drag: {
      NativeInput pointer = pointerInput(target);
      return pointer.drag(clickPoint(target), action.to, pid);
    }
    case Kind::focus: return writeAttribute(reader.source(), *element, "AXFocused", true);
    case Kind::click: {
      NativeInput pointer = pointerInput(target);
      return pointer.click(clickPoint(target), pid);
    }
    case Kind::hover: {
      NativeInput pointer = pointerInput(target);
      return pointer.hover(clickPoint(target), pid);
    }
  }
}

}  // namespace quorbelui::witness
