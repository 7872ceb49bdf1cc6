#include "workbench/gtk/tests/x_pointer.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <memory>

namespace quorbelui::workbench::gui_test {

namespace {

using DisplayPointer = std::unique_ptr<Display, int (*)(Display*)>;

DisplayPointer openDisplay() { return DisplayPointer(XOpenDisplay(nullptr), &XCloseDisplay); }

std::optional<long> processOf(Display* display, Window window) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  const Atom property = XInternAtom(display, "_NET_WM_PID", False);
  if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &count, &remaining,
                         &data) != Success)
    return std::nullopt;
  std::optional<long> pid;
  if (data != nullptr && type == XA_CARDINAL && format == 32 && count == 1) pid = *reinterpret_cast<long*>(data);
  if (data != nullptr) XFree(data);
  return pid;
}

// The first viewable window below `parent`, depth first, whose _NET_WM_PID is `pid`.
std::optional<Window> viewableWindowOf(Display* display, Window parent, long pid, int depth) {
  Window root = 0;
  Window up = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (depth > 4 || !XQueryTree(display, parent, &root, &up, &children, &count)) return std::nullopt;
  std::optional<Window> found;
  for (unsigned i = 0; i < count && !found; ++i) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable) continue;
    if (processOf(display, children[i]) == pid)
      found = children[i];
    else
      found = viewableWindowOf(display, children[i], pid, depth + 1);
  }
  if (children != nullptr) XFree(children);
  return found;
}

}  // namespace

std::optional<SizeHints> sizeHintsOf(int pid) {
  DisplayPointer display = openDisplay();
  if (!display) return std::nullopt;
  std::optional<Window> window = viewableWindowOf(display.get(), DefaultRootWindow(display.get()), pid, 0);
  if (!window) return std::nullopt;
  XWindowAttributes attributes;
  XSizeHints hints;
  long supplied = 0;
  if (!XGetWindowAttributes(display.get(), *window, &attributes) ||
      !XGetWMNormalHints(display.get(), *window, &hints, &supplied) || (hints.flags & PMinSize) == 0)
    return std::nullopt;
  return SizeHints{attributes.width, attributes.height, hints.min_width, hints.min_height};
}

bool windowManagerRuns() {
  DisplayPointer display = openDisplay();
  if (!display) return false;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  const Atom property = XInternAtom(display.get(), "_NET_SUPPORTING_WM_CHECK", False);
  const bool announced = XGetWindowProperty(display.get(), DefaultRootWindow(display.get()), property, 0, 1, False,
                                            XA_WINDOW, &type, &format, &count, &remaining, &data) == Success &&
                         data != nullptr && count == 1;
  if (data != nullptr) XFree(data);
  return announced;
}

std::optional<WindowBounds> shownWindowOf(int pid) {
  DisplayPointer display = openDisplay();
  if (!display) return std::nullopt;
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display.get(), DefaultRootWindow(display.get()), &root, &parent, &children, &count))
    return std::nullopt;
  std::optional<WindowBounds> found;
  for (unsigned i = 0; i < count && !found; ++i) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display.get(), children[i], &attributes) || attributes.map_state != IsViewable) continue;
    if (processOf(display.get(), children[i]) != pid) continue;
    found = WindowBounds{attributes.x, attributes.y, attributes.width, attributes.height};
  }
  if (children != nullptr) XFree(children);
  return found;
}

void clickAt(int x, int y) {
  DisplayPointer display = openDisplay();
  if (!display) return;
  XTestFakeMotionEvent(display.get(), -1, x, y, CurrentTime);
  XTestFakeButtonEvent(display.get(), 1, True, CurrentTime);
  XTestFakeButtonEvent(display.get(), 1, False, CurrentTime);
  XSync(display.get(), False);
}

}  // namespace quorbelui::workbench::gui_test
