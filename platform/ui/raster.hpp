#pragma once
// An RGBA image: four bytes a pixel (straight alpha), rows from top to bottom.

#include <cstdint>
#include <vector>

namespace quorbelui::platform::ui {

struct RgbaRaster {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> samples;

  const std::uint8_t* pixel(int x, int y) const {
    return samples.data() +
           (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  }
  friend bool operator==(const RgbaRaster&, const RgbaRaster&) = default;
};

}  // namespace quorbelui::platform::ui
