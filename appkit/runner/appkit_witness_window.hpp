#pragma once
// A subject's view in a titled, fully transparent window of the runner's own
// process, readable on the bus by another process. The process announces
// itself with "WITNESS-READY <pid>\n" once the bus lists the window, and ends
// with status 0 when its parent (QUORBELUI_WITNESS_PARENT_PID) exits or its
// lifetime passes, whichever comes first.

#include <optional>
#include <string>
#include <sys/types.h>

#include "appkit/render/appkit_renderer.hpp"

namespace quorbelui::appkit {

struct AppKitWitnessWindow {
  static constexpr ViewportSize fallbackSize{1024, 768};
  static constexpr const char* title = "QuorbelUI Witness";

  // Never returns.
  [[noreturn]] static void present(std::shared_ptr<NSView> view, std::optional<ViewportSize> viewport, double lifetime);
  static std::string readyLine(pid_t pid);
  // The viewport, else the view's fitting size when it has area, else the fallback.
  static ViewportSize windowSize(const NSView& view, std::optional<ViewportSize> viewport);
};

}  // namespace quorbelui::appkit
