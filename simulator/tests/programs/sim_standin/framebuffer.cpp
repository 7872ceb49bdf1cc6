#include "simulator/tests/programs/sim_standin/framebuffer.hpp"

#include <cmath>

#include "simulator/tests/programs/sim_standin/device_screen.hpp"
#include "platform/foundation/png_codec.hpp"
#include "platform/ui/hosting_view.hpp"

namespace quorbelui::sim_standin {

ui::RgbaRaster drawFramebuffer(const DeviceRecord& device) {
  ui::HostingView host(deviceScreen(device, 1, ScreenActions{[](std::string_view) {}, [](bool) {}, [] {}}));
  host.setFrame({0, 0, device.pointWidth, device.pointHeight});
  host.layoutSubtreeIfNeeded();
  if (device.scrollFraction > 0)
    if (std::optional<ui::AccessibilityId> bar = scrollBar(host.accessibilityTree()))
      host.setAccessibilityValue(*bar, device.scrollFraction);
  host.layoutSubtreeIfNeeded();
  return host.draw(device.scale);
}

ui::RgbaRaster uniformFramebuffer(const DeviceRecord& device) {
  ui::RgbaRaster raster;
  raster.width = static_cast<int>(std::lround(device.pointWidth * device.scale));
  raster.height = static_cast<int>(std::lround(device.pointHeight * device.scale));
  raster.samples.assign(static_cast<std::size_t>(raster.width) * static_cast<std::size_t>(raster.height) * 4, 255);
  return raster;
}

std::string encodeFramebuffer(const ui::RgbaRaster& raster) {
  return foundation::encodePng(raster.width, raster.height, raster.samples);
}

}  // namespace quorbelui::sim_standin
