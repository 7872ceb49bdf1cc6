#include "workbench/gtk/tests/x_pointer.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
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

}  // namespace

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
