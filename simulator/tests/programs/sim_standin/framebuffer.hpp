#pragma once
// A booted device's framebuffer: its screen laid out in device points,
// scrolled as the device state says, and drawn at the device's scale.

#include <string>

#include "simulator/tests/programs/sim_standin/device_record.hpp"
#include "platform/ui/raster.hpp"

namespace quorbelui::sim_standin {

namespace ui = quorbelui::platform::ui;

ui::RgbaRaster drawFramebuffer(const DeviceRecord& device);
// A framebuffer of the device's size in one colour.
ui::RgbaRaster uniformFramebuffer(const DeviceRecord& device);
std::string encodeFramebuffer(const ui::RgbaRaster& raster);

}  // namespace quorbelui::sim_standin
