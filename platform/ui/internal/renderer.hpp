#pragma once
// Draws an element tree into an RGBA raster with a Cairo image surface.

#include <functional>
#include <vector>

#include "platform/ui/font_library.hpp"
#include "platform/ui/internal/element.hpp"
#include "platform/ui/raster.hpp"

namespace quorbelui::platform::ui {

// A raster of the given pixel size with the tree drawn at `scale` pixels a
// point, animations shown as they stand at `now`. A null tree draws nothing.
RgbaRaster renderElements(const Element* root, int width, int height, double scale, FontLibrary& fonts, double now);

// The innermost element that `accepts` and whose frame holds `point`, searched
// from the top of the drawing order; hidden and fully transparent views take
// no pointer input, and clipped views none outside their frame.
const Element* hitTest(const Element& root, Point point, double now,
                       const std::function<bool(const Element&)>& accepts);
// The innermost element with an action at `point`.
const Element* hitTest(const Element& root, Point point, double now);
// Every element that `accepts` at `point`, under the same rules.
void elementsAt(const Element& root, Point point, double now, const std::function<bool(const Element&)>& accepts,
                std::vector<const Element*>& found);

}  // namespace quorbelui::platform::ui
