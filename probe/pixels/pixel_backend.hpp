#pragma once
// How a hosted scenario becomes pixels: the hosted view drawn as laid out
// (`cacheDisplay`), or its root view rendered afresh (`imageRenderer`).

#include <array>
#include <optional>
#include <string_view>

namespace quorbelui::probe {

enum class PixelBackend { cacheDisplay, imageRenderer };

inline constexpr std::array<PixelBackend, 2> allPixelBackends = {PixelBackend::cacheDisplay,
                                                                 PixelBackend::imageRenderer};

// "cacheDisplay" or "imageRenderer".
std::string_view rawValue(PixelBackend backend);
// Exactly the two raw values, case-sensitive; nothing for any other text.
std::optional<PixelBackend> pixelBackend(std::string_view rawValue);

}  // namespace quorbelui::probe
