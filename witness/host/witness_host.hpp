#pragma once
// A host program's window: one view, at exactly the size it is given, in a
// window of its own that an outside observer reads and acts on. Running it
// makes the window transparent (still listed and readable), makes the
// application an accessory and arms the lifeline that ends the process with
// its launcher or its lifetime.
//
//   WitnessHost host(scenarioView, {260, 148}, arguments);
//   host.run(lifetime);

#include <memory>
#include <string>
#include <vector>

#include "platform/accessibility/shell/application.hpp"
#include "platform/accessibility/shell/window.hpp"
#include "platform/ui/view.hpp"

namespace quorbelui::witness {

class WitnessHost {
 public:
  static constexpr const char* title = "QuorbelUI Witness";
  static constexpr const char* applicationName = "QuorbelUIWitnessHost";
  static constexpr const char* applicationId = "com.qorim.quorbelui.witnesshost";

  // `arguments` are the program's, its name first (the shell takes its launch settings from them).
  WitnessHost(const platform::ui::View& content, platform::ui::Size size, std::vector<std::string> arguments,
              foundation::MainLoop& loop = foundation::MainLoop::main());

  platform::accessibility::Application& application() { return *application_; }
  platform::accessibility::Window& window() { return *window_; }

  // Accessory, alpha 0, key and front, lifeline armed; runs the loop and
  // exits the process with status 0 when it ends.
  [[noreturn]] void run(double lifetime);

 private:
  std::unique_ptr<platform::accessibility::Application> application_;
  platform::accessibility::Window* window_;
};

}  // namespace quorbelui::witness
