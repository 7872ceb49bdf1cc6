#pragma once
// Geometry values of the view toolkit: points, sizes, rectangles, proposals,
// unit points, alignments and edge insets. Coordinates are in points with the
// origin at the top-leading corner and y growing downwards.

#include <optional>

namespace quorbelui::platform::ui {

struct Point {
  double x = 0;
  double y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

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

  Rect() = default;
  Rect(double x, double y, double width, double height) : x(x), y(y), width(width), height(height) {}
  Rect(Point origin, Size size) : x(origin.x), y(origin.y), width(size.width), height(size.height) {}

  Point origin() const { return {x, y}; }
  Size size() const { return {width, height}; }
  double minX() const { return x; }
  double minY() const { return y; }
  double maxX() const { return x + width; }
  double maxY() const { return y + height; }
  double midX() const { return x + width / 2; }
  double midY() const { return y + height / 2; }
  Rect offsetBy(double dx, double dy) const { return {x + dx, y + dy, width, height}; }
  // Whether the point lies inside: the minimum edges belong to the rectangle, the maximum ones not.
  bool contains(Point p) const { return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY(); }

  friend bool operator==(const Rect&, const Rect&) = default;
};

// The size a parent offers a child. An absent dimension asks for the child's
// ideal size in that dimension; infinity asks for its maximum; zero for its minimum.
struct ProposedSize {
  std::optional<double> width;
  std::optional<double> height;

  ProposedSize() = default;
  ProposedSize(std::optional<double> width, std::optional<double> height) : width(width), height(height) {}
  explicit ProposedSize(Size size) : width(size.width), height(size.height) {}

  static ProposedSize unspecified() { return {}; }
  static ProposedSize zero() { return {0.0, 0.0}; }
  static ProposedSize infinity();

  bool isUnspecified() const { return !width && !height; }
  // Absent dimensions replaced by the given values.
  Size replacingUnspecifiedDimensions(Size by = {10, 10}) const;

  friend bool operator==(const ProposedSize&, const ProposedSize&) = default;
};

// A point in the unit square of a view: (0, 0) top-leading, (1, 1) bottom-trailing.
struct UnitPoint {
  double x = 0;
  double y = 0;

  static UnitPoint topLeading() { return {0, 0}; }
  static UnitPoint top() { return {0.5, 0}; }
  static UnitPoint topTrailing() { return {1, 0}; }
  static UnitPoint leading() { return {0, 0.5}; }
  static UnitPoint center() { return {0.5, 0.5}; }
  static UnitPoint trailing() { return {1, 0.5}; }
  static UnitPoint bottomLeading() { return {0, 1}; }
  static UnitPoint bottom() { return {0.5, 1}; }
  static UnitPoint bottomTrailing() { return {1, 1}; }

  friend bool operator==(const UnitPoint&, const UnitPoint&) = default;
};

enum class HorizontalAlignment { leading, center, trailing };
enum class VerticalAlignment { top, center, bottom };

// The default position of a guide in a view of the given extent.
double defaultGuideValue(HorizontalAlignment guide, double width);
double defaultGuideValue(VerticalAlignment guide, double height);

struct Alignment {
  HorizontalAlignment horizontal = HorizontalAlignment::center;
  VerticalAlignment vertical = VerticalAlignment::center;

  static Alignment topLeading() { return {HorizontalAlignment::leading, VerticalAlignment::top}; }
  static Alignment top() { return {HorizontalAlignment::center, VerticalAlignment::top}; }
  static Alignment topTrailing() { return {HorizontalAlignment::trailing, VerticalAlignment::top}; }
  static Alignment leading() { return {HorizontalAlignment::leading, VerticalAlignment::center}; }
  static Alignment center() { return {HorizontalAlignment::center, VerticalAlignment::center}; }
  static Alignment trailing() { return {HorizontalAlignment::trailing, VerticalAlignment::center}; }
  static Alignment bottomLeading() { return {HorizontalAlignment::leading, VerticalAlignment::bottom}; }
  static Alignment bottom() { return {HorizontalAlignment::center, VerticalAlignment::bottom}; }
  static Alignment bottomTrailing() { return {HorizontalAlignment::trailing, VerticalAlignment::bottom}; }

  friend bool operator==(const Alignment&, const Alignment&) = default;
};

// Edges as a set of bits, for per-edge padding.
enum class Edge : unsigned { top = 1, leading = 2, bottom = 4, trailing = 8 };
struct EdgeSet {
  unsigned bits = 0;
  constexpr EdgeSet() = default;
  constexpr EdgeSet(Edge edge) : bits(static_cast<unsigned>(edge)) {}
  static constexpr EdgeSet all() {
    EdgeSet s;
    s.bits = 15;
    return s;
  }
  static constexpr EdgeSet horizontal() {
    EdgeSet s;
    s.bits = 2 | 8;
    return s;
  }
  static constexpr EdgeSet vertical() {
    EdgeSet s;
    s.bits = 1 | 4;
    return s;
  }
  constexpr bool contains(Edge edge) const { return (bits & static_cast<unsigned>(edge)) != 0; }
  friend constexpr EdgeSet operator|(EdgeSet a, EdgeSet b) {
    EdgeSet s;
    s.bits = a.bits | b.bits;
    return s;
  }
};

struct EdgeInsets {
  double top = 0;
  double leading = 0;
  double bottom = 0;
  double trailing = 0;

  static EdgeInsets uniform(double length) { return {length, length, length, length}; }
  static EdgeInsets on(EdgeSet edges, double length);
  double horizontal() const { return leading + trailing; }
  double vertical() const { return top + bottom; }

  friend bool operator==(const EdgeInsets&, const EdgeInsets&) = default;
};

enum class LayoutDirection { leftToRight, rightToLeft };

}  // namespace quorbelui::platform::ui
