// A runner program with four subjects: a card of controls, a menu, a view
// controller built with placeholder values, and a hosted toolkit view.
//
//   appkit-runner list | render <subject> [--colors] | placeholders <subject> | witness <subject> [lifetime]

#include "appkit/runner/appkit_tree_runner.hpp"
#include "platform/ui/ui.hpp"

namespace {

using namespace quorbelui::appkit;
namespace w = quorbelui::platform::widgets;
namespace ui = quorbelui::platform::ui;

std::shared_ptr<w::NSStackView> column(std::vector<std::shared_ptr<w::NSView>> views) {
  auto stack = w::NSStackView::stack(std::move(views), w::NSUserInterfaceLayoutOrientation::vertical);
  stack->spacing = 12;
  stack->edgeInsets = {16, 16, 16, 16};
  return stack;
}

std::shared_ptr<w::NSView> card() {
  auto title = w::NSTextField::label("Weekly summary");
  title->font = w::NSFont::boldSystemFont(17);
  auto body = w::NSTextField::label("Three tasks are due this week.");
  auto remind = w::NSButton::checkbox("Remind me");
  remind->identifier = "remind";
  auto save = w::NSButton::button("Save");
  save->identifier = "save";
  auto stack = column({title, body, remind, save});
  stack->setFrame({0, 0, 320, 200});
  return stack;
}

std::shared_ptr<w::NSMenu> fileMenu() {
  auto menu = std::make_shared<w::NSMenu>("File");
  menu->addItem("New", "n");
  menu->addItem(w::NSMenuItem::separatorItem());
  menu->addItem("Open", "o");
  return menu;
}

// Shows a profile whose title and count were synthesized.
class ProfileController : public w::NSViewController {
 protected:
  void loadView() override {
    auto title = w::NSTextField::label("Lorem ipsum");
    title->font = w::NSFont::boldSystemFont(15);
    setView(column({title, w::NSTextField::label("Count: 0"), w::NSButton::button("Follow")}));
  }
};

std::shared_ptr<w::NSView> hosted() {
  return std::make_shared<w::NSHostingView>(
      ui::VStack({ui::Text("Hosted"), ui::Button("Continue", [] {})}).padding(16));
}

}  // namespace

int main(int argc, char** argv) {
  AppKitTreeRunner::launch(argc, argv, [] {
    return std::vector<AppKitSubject>{
        AppKitSubject("Card", std::nullopt, {}, card),
        AppKitSubject::menu("Menu Bar", fileMenu),
        AppKitSubject::controller("Profile", std::nullopt, {"title", "count"},
                                  [] { return std::make_shared<ProfileController>(); }),
        AppKitSubject("Hosted", std::nullopt, {}, hosted),
    };
  });
}
