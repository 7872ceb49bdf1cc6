// An AppKit runner of the project: one card of controls.

#include "quorbelui/runner.hpp"

namespace {

namespace w = quorbelui::platform::widgets;
using quorbelui::appkit::AppKitSubject;

std::shared_ptr<w::NSView> card() {
  auto title = w::NSTextField::label("Consumer card");
  auto save = w::NSButton::button("Save");
  save->identifier = "save";
  auto stack = w::NSStackView::stack({title, save}, w::NSUserInterfaceLayoutOrientation::vertical);
  stack->spacing = 12;
  stack->edgeInsets = {16, 16, 16, 16};
  stack->setFrame({0, 0, 240, 120});
  return stack;
}

}  // namespace

int main(int argc, char** argv) {
  quorbelui::appkit::AppKitTreeRunner::launch(argc, argv,
                                              [] { return std::vector<AppKitSubject>{AppKitSubject("Card", std::nullopt, {}, card)}; });
}
