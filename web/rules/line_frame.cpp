#include "web/rules/line_frame.hpp"

#include <algorithm>
#include <cmath>

namespace quorbelui::web {

Rect LineFrame::read(const Rect& box) const {
  Rect turned = sideways ? Rect{box.y, box.x, box.height, box.width} : box;
  if (reversed) turned.y = -turned.maxY();
  return turned;
}

LineFrame lineFrameOf(const Quad& quad) {
  const double alongX = quad[2] - quad[0];
  const double alongY = quad[3] - quad[1];
  const double acrossX = quad[6] - quad[0];
  const double acrossY = quad[7] - quad[1];
  const bool sideways = std::abs(alongY) > std::abs(alongX);
  return {sideways, sideways ? acrossX < 0 : acrossY < 0};
}

bool sharesLine(const Rect& line, const Rect& box) {
  double overlap = std::min(line.maxY(), box.maxY()) - std::max(line.y, box.y);
  return overlap > 0 && overlap >= std::min(line.height, box.height) / 2;
}

}  // namespace quorbelui::web
