#include "simulator/tests/programs/sim_standin/device_window_content.hpp"

#include <cmath>
#include <cstdio>

namespace quorbelui::sim_standin {
namespace {

// Scroll positions closer than this are the same.
constexpr double kScrollTolerance = 1e-6;

}  // namespace

DeviceWindowContent::DeviceWindowContent(DeviceRecord device, double windowScale, DeviceStore store)
    : model_(std::make_shared<Model>()), windowScale_(windowScale), store_(std::move(store)) {
  model_->device = std::move(device);
  ScreenActions actions{
      [this](std::string_view bundleID) {
        change([bundleID](DeviceRecord& device) {
          if (device.foreground != bundleID) device.scrollFraction = 0;
          device.foreground = bundleID;
        });
      },
      [this](bool dark) { change([dark](DeviceRecord& device) { device.appearance = dark ? "dark" : "light"; }); },
      [this] { change([](DeviceRecord& device) { device.signedIn = true; }); },
  };
  auto model = model_;
  double scale = windowScale_;
  ui::View root = ui::DynamicView([model, scale, actions](ui::ViewContext& context) {
    context.observe(*model);
    const DeviceRecord& shown = model->device;
    // A device that is shut down shows a dark screen.
    if (!shown.isBooted())
      return ui::View(ui::ColorView(ui::Color::black()).frame(shown.pointWidth * scale, shown.pointHeight * scale));
    return deviceScreen(shown, scale, actions);
  });
  inner_ = std::make_unique<platform::accessibility::HostedContent>(root);
}

void DeviceWindowContent::show(const DeviceRecord& device) {
  if (device == model_->device) return;
  if (device.scrollFraction != model_->device.scrollFraction || device.foreground != model_->device.foreground)
    scrollPending_ = true;
  model_->sendWillChange();
  model_->device = device;
}

void DeviceWindowContent::update() {
  inner_->update();
  if (scrollPending_) followScroll();
}

void DeviceWindowContent::followScroll() {
  scrollPending_ = false;
  ui::AccessibilityElement tree = inner_->accessibilityTree();
  std::optional<ui::AccessibilityId> bar = scrollBar(tree);
  if (!bar || std::abs(scrollFraction(tree) - model_->device.scrollFraction) < kScrollTolerance) return;
  inner_->setValue(*bar, model_->device.scrollFraction);
  inner_->update();
}

void DeviceWindowContent::change(const std::function<void(DeviceRecord&)>& edit) {
  std::string udid = model_->device.udid;
  try {
    DeviceState state = store_.update([&](DeviceState& current) { edit(findDevice(current, udid)); });
    show(findDevice(state, udid));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "sim_standin app: %s\n", error.what());
  }
}

bool DeviceWindowContent::handle(const ui::InputEvent& event) {
  if (const auto* mouse = std::get_if<ui::MouseEvent>(&event)) return handleMouse(*mouse);
  return inner_->handle(event);
}

bool DeviceWindowContent::handleMouse(const ui::MouseEvent& event) {
  using Kind = ui::MouseEvent::Kind;
  switch (event.kind) {
    case Kind::leftDown:
      press_ = Press{event.point, event.point, false};
      return true;
    case Kind::leftDragged: {
      if (!press_) return false;
      if (!press_->dragging && std::hypot(event.point.x - press_->start.x, event.point.y - press_->start.y) >
                                   dragThreshold)
        press_->dragging = true;
      if (!press_->dragging) return true;
      ui::MouseEvent scroll{Kind::scroll, press_->start, 1, event.point.y - press_->last.y};
      press_->last = event.point;
      return inner_->handle(scroll);
    }
    case Kind::leftUp: {
      if (!press_) return false;
      Press press = *press_;
      press_.reset();
      if (!press.dragging) {
        inner_->handle(ui::MouseEvent{Kind::leftDown, press.start, event.clickCount});
        return inner_->handle(ui::MouseEvent{Kind::leftUp, event.point, event.clickCount});
      }
      double fraction = scrollFraction(inner_->accessibilityTree());
      change([fraction](DeviceRecord& device) { device.scrollFraction = fraction; });
      return true;
    }
    default: return inner_->handle(event);
  }
}

}  // namespace quorbelui::sim_standin
