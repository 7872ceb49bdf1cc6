#include "platform/widgets/view/ns_view_controller.hpp"

namespace quorbelui::platform::widgets {

const std::shared_ptr<NSView>& NSViewController::view() {
  if (!view_) {
    loadView();
    if (!view_) view_ = std::make_shared<NSView>();
    viewDidLoad();
  }
  return view_;
}

}  // namespace quorbelui::platform::widgets
