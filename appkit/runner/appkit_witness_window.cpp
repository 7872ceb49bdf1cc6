#include "appkit/runner/appkit_witness_window.hpp"

#include <unistd.h>

#include <cstdlib>

#include "platform/accessibility/shell/host_lifeline.hpp"

namespace quorbelui::appkit {

namespace w = platform::widgets;

namespace {

constexpr const char* kReadyPrefix = "WITNESS-READY ";

}  // namespace

std::string AppKitWitnessWindow::readyLine(pid_t pid) { return kReadyPrefix + std::to_string(pid); }

ViewportSize AppKitWitnessWindow::windowSize(const NSView& view, std::optional<ViewportSize> viewport) {
  if (viewport) return *viewport;
  ViewportSize fitting = view.fittingSize();
  if (fitting.width > 0 && fitting.height > 0) return fitting;
  return fallbackSize;
}

void AppKitWitnessWindow::present(std::shared_ptr<NSView> view, std::optional<ViewportSize> viewport,
                                  double lifetime) {
  ViewportSize size = windowSize(*view, viewport);
  w::NSWindow window({{0, 0}, size}, w::NSWindowStyleMask::titled, w::NSBackingStoreType::buffered, false);
  view->setFrame({{0, 0}, size});
  window.setContentView(view);
  window.title = title;
  w::NSApplication& application = w::NSApplication::shared();
  application.setActivationPolicy(w::NSApplicationActivationPolicy::accessory);
  window.setAlphaValue(0);
  window.makeKeyAndOrderFront();
  platform::accessibility::HostLifeline::arm(lifetime);
  application.run([] {
    std::string line = readyLine(::getpid()) + "\n";
    [[maybe_unused]] ssize_t written = ::write(STDOUT_FILENO, line.data(), line.size());
  });
  std::exit(0);
}

}  // namespace quorbelui::appkit
