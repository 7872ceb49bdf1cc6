#pragma once
// What a Simulator window shows of one device: its screen laid out at the
// window's scale, as the toolkit's real view tree. A click goes to the
// laid-out view under it; a left-button drag scrolls the screen instead.
// Both take effect in the device state (devices.json), and a change of the
// state made elsewhere is shown with `show`.

#include <memory>
#include <optional>

#include "simulator/tests/programs/sim_standin/device_screen.hpp"
#include "simulator/tests/programs/sim_standin/device_store.hpp"
#include "platform/accessibility/shell/window_content.hpp"

namespace quorbelui::sim_standin {

class DeviceWindowContent : public platform::accessibility::WindowContent {
 public:
  // Window points a press may move and still be a click.
  static constexpr double dragThreshold = 3;

  DeviceWindowContent(DeviceRecord device, double windowScale, DeviceStore store);

  // Shows the device as the state now has it.
  void show(const DeviceRecord& device);
  const DeviceRecord& device() const { return model_->device; }

  void setSize(ui::Size size) override { inner_->setSize(size); }
  bool hasPendingUpdates() const override { return inner_->hasPendingUpdates(); }
  void update() override;
  ui::AccessibilityElement accessibilityTree() override { return inner_->accessibilityTree(); }
  ui::AccessibilityResult perform(ui::AccessibilityId element, const std::string& action) override {
    return inner_->perform(element, action);
  }
  ui::AccessibilityResult setValue(ui::AccessibilityId element, const ui::AccessibilityValue& value) override {
    return inner_->setValue(element, value);
  }
  ui::AccessibilityResult setFocus(ui::AccessibilityId element) override { return inner_->setFocus(element); }
  std::optional<ui::AccessibilityId> elementAt(ui::Point point) override { return inner_->elementAt(point); }
  std::optional<ui::AccessibilityId> focusedElement() const override { return inner_->focusedElement(); }
  bool handle(const ui::InputEvent& event) override;
  ui::RgbaRaster draw(double scale) override { return inner_->draw(scale); }
  void setNotificationHandler(std::function<void(const ui::AccessibilityNotification&)> handler) override {
    inner_->setNotificationHandler(std::move(handler));
  }
  void setContextMenuHandler(
      std::function<void(const std::vector<ui::ContextMenuItem>&, ui::Point)> handler) override {
    inner_->setContextMenuHandler(std::move(handler));
  }

 private:
  struct Model : ui::ObservableObject {
    DeviceRecord device;
  };
  struct Press {
    ui::Point start;
    ui::Point last;
    bool dragging = false;
  };

  // Applies a change to this device in the state file and shows the result.
  void change(const std::function<void(DeviceRecord&)>& edit);
  bool handleMouse(const ui::MouseEvent& event);
  // Scrolls the screen to the state's position when it differs from what is shown.
  void followScroll();

  std::shared_ptr<Model> model_;
  double windowScale_;
  DeviceStore store_;
  std::unique_ptr<platform::accessibility::HostedContent> inner_;
  std::optional<Press> press_;
  bool scrollPending_ = true;
};

}  // namespace quorbelui::sim_standin
