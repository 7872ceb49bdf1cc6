#pragma once
// A controller of one view, loaded once, on first use: a subclass makes it
// in `loadView`; the default is an empty view.

#include <memory>

#include "platform/widgets/view/ns_view.hpp"

namespace quorbelui::platform::widgets {

class NSViewController {
 public:
  virtual ~NSViewController() = default;
  // Loads the view on the first call.
  const std::shared_ptr<NSView>& view();
  void setView(std::shared_ptr<NSView> view) { view_ = std::move(view); }
  bool isViewLoaded() const { return view_ != nullptr; }

 protected:
  virtual void loadView() { view_ = std::make_shared<NSView>(); }
  // Called once after the view was loaded.
  virtual void viewDidLoad() {}

 private:
  std::shared_ptr<NSView> view_;
};

}  // namespace quorbelui::platform::widgets
