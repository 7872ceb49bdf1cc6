// A project's runner program as the witness host process starts it, for the
// host process tests: one of two screens in a witness host.
//
//   witness_test_host witness <screen> [lifetime]
//
//   form      a title, "Save" (shows "Saved" when pressed) and "Nothing" (does nothing)
//   late:MS   a title; a "Late" button appears MS milliseconds after start

#include <charconv>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/main_loop.hpp"
#include "platform/ui/observable_object.hpp"
#include "platform/ui/ui.hpp"
#include "witness/acting/ax_action.hpp"
#include "witness/host/witness_host.hpp"

namespace ui = quorbelui::platform::ui;

namespace {

constexpr ui::Size kSize{240, 160};

struct LateButton : ui::ObservableObject {
  bool shown = false;
};

ui::View form() {
  return ui::DynamicView([](ui::ViewContext& context) {
    auto saved = context.state(false);
    return ui::VStack({ui::Text("Witness Form"), ui::Button("Save", [saved] { saved.set(true); }),
                       ui::Button("Nothing", [] {}), ui::If(saved.value(), ui::Text("Saved"))});
  });
}

ui::View late(std::shared_ptr<LateButton> button) {
  return ui::DynamicView([button](ui::ViewContext& context) {
    context.observe(*button);
    return ui::VStack({ui::Text("Witness Late"), ui::If(button->shown, ui::Button("Late", [] {}))});
  });
}

std::optional<int> milliseconds(const std::string& text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

int usage() {
  std::fputs("usage: witness_test_host witness <form|late:MS> [lifetime]\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv, argv + argc);
  if (arguments.size() < 3 || arguments.size() > 4 || arguments[1] != "witness") return usage();
  std::optional<double> lifetime = 30.0;
  if (arguments.size() == 4) lifetime = quorbelui::witness::parseCNumber(arguments[3]);
  if (!lifetime) return usage();
  const std::string& screen = arguments[2];
  if (screen == "form") {
    quorbelui::witness::WitnessHost host(form(), kSize, arguments);
    host.run(*lifetime);
  }
  std::optional<int> delay = screen.rfind("late:", 0) == 0 ? milliseconds(screen.substr(5)) : std::nullopt;
  if (!delay) return usage();
  auto button = std::make_shared<LateButton>();
  quorbelui::witness::WitnessHost host(late(button), kSize, arguments);
  quorbelui::foundation::MainLoop::main().scheduleTimer(std::chrono::milliseconds(*delay), [button] {
    button->sendWillChange();
    button->shown = true;
  });
  host.run(*lifetime);
}
