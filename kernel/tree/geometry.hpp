#pragma once
// Frames and sizes in points.

#include <cmath>
#include <optional>
#include <string>

namespace quorbelui {

struct Size {
  double width = 0;
  double height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  double maxX() const { return x + width; }
  double maxY() const { return y + height; }
  Size size() const { return {width, height}; }

  // Any member not finite, or no positive extent. Inline, as the rules ask it of every node.
  bool isEmpty() const {
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(width) || !std::isfinite(height)) return true;
    return width <= 0 || height <= 0;
  }
  // Inclusive edges; false when either rectangle is empty.
  bool contains(const Rect& other) const;
  // Strict: rectangles that only touch do not intersect.
  bool intersects(const Rect& o) const {
    if (isEmpty() || o.isEmpty()) return false;
    return o.x < maxX() && x < o.maxX() && o.y < maxY() && y < o.maxY();
  }
  std::optional<Rect> intersection(const Rect& other) const;

  // "Rect(x: 0.0, y: 900.0, width: 390.0, height: 44.0)"
  std::string description() const;

  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace quorbelui
