#pragma once
// A view that shows a value and acts on input: enabled or not, a string and
// a number value, a font and an action called when the user changes it.

#include <functional>
#include <optional>
#include <string>

#include "platform/widgets/text/ns_font.hpp"
#include "platform/widgets/view/draw_style.hpp"
#include "platform/widgets/view/ns_view.hpp"

namespace quorbelui::platform::widgets {

// A button's or switch's state.
enum class NSControlStateValue : int { off = 0, on = 1, mixed = -1 };

class NSControl : public NSView {
 public:
  using Action = std::function<void(NSControl&)>;
  using NSView::NSView;

  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  virtual std::string stringValue() const { return stringValue_; }
  virtual void setStringValue(std::string value) { stringValue_ = std::move(value); }
  virtual double doubleValue() const { return doubleValue_; }
  virtual void setDoubleValue(double value) { doubleValue_ = value; }
  std::optional<NSFont> font = NSFont{};
  Action action;

  // Calls the action, as user input does after it changed the value.
  void sendAction() {
    if (action) action(*this);
  }

 protected:
  const DrawStyle& style() const;
  ui::ResolvedColor textColor() const;

 private:
  bool enabled_ = true;
  std::string stringValue_;
  double doubleValue_ = 0;
};

}  // namespace quorbelui::platform::widgets
