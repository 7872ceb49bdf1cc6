#include "web/convex_polygon.hpp"

#include <algorithm>
#include <cmath>

namespace quorbelui::web {
namespace {

// Below this area (square pixels) a face or a common part is taken as no area at all.
constexpr double kNegligibleArea = 0.5;

double cross(const PolygonPoint& origin, const PolygonPoint& a, const PolygonPoint& b) {
  return (a.x - origin.x) * (b.y - origin.y) - (a.y - origin.y) * (b.x - origin.x);
}

// Where the segment from p to q crosses the line through a and b.
PolygonPoint crossing(const PolygonPoint& p, const PolygonPoint& q, const PolygonPoint& a, const PolygonPoint& b) {
  double from = cross(a, b, p);
  double to = cross(a, b, q);
  double t = from / (from - to);
  return {p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)};
}

// The part of the polygon on the inner side of the edge a-b of a clip whose winding has the sign `orientation`.
Polygon clippedByEdge(const Polygon& polygon, const PolygonPoint& a, const PolygonPoint& b, double orientation) {
  Polygon out;
  for (std::size_t k = 0; k < polygon.size(); ++k) {
    const PolygonPoint& current = polygon[k];
    const PolygonPoint& next = polygon[(k + 1) % polygon.size()];
    bool currentInside = cross(a, b, current) * orientation >= 0;
    bool nextInside = cross(a, b, next) * orientation >= 0;
    if (currentInside) out.push_back(current);
    if (currentInside != nextInside) out.push_back(crossing(current, next, a, b));
  }
  return out;
}

}  // namespace

Polygon quadPolygon(const Quad& quad) {
  return {{quad[0], quad[1]}, {quad[2], quad[3]}, {quad[4], quad[5]}, {quad[6], quad[7]}};
}

Polygon rectPolygon(const Rect& rect) {
  return {{rect.x, rect.y}, {rect.maxX(), rect.y}, {rect.maxX(), rect.maxY()}, {rect.x, rect.maxY()}};
}

double doubledSignedArea(const Polygon& polygon) {
  double sum = 0;
  for (std::size_t k = 0; k < polygon.size(); ++k) {
    const PolygonPoint& a = polygon[k];
    const PolygonPoint& b = polygon[(k + 1) % polygon.size()];
    sum += a.x * b.y - b.x * a.y;
  }
  return sum;
}

bool isReversed(const Quad& quad) { return doubledSignedArea(quadPolygon(quad)) < 0; }

bool isDegenerate(const Quad& quad) {
  double area = std::abs(doubledSignedArea(quadPolygon(quad))) / 2;
  return !std::isfinite(area) || area < kNegligibleArea;
}

Polygon intersection(const Polygon& subject, const Polygon& clip) {
  double clipArea = doubledSignedArea(clip);
  if (subject.size() < 3 || clip.size() < 3 || !(std::abs(clipArea) / 2 >= kNegligibleArea)) return {};
  double orientation = clipArea > 0 ? 1 : -1;
  Polygon out = subject;
  for (std::size_t k = 0; k < clip.size() && !out.empty(); ++k)
    out = clippedByEdge(out, clip[k], clip[(k + 1) % clip.size()], orientation);
  if (out.size() < 3 || std::abs(doubledSignedArea(out)) / 2 < kNegligibleArea) return {};
  return out;
}

std::optional<Rect> boundingRect(const Polygon& polygon) {
  if (polygon.empty()) return std::nullopt;
  double left = polygon[0].x, right = left, top = polygon[0].y, bottom = top;
  for (const PolygonPoint& point : polygon) {
    left = std::min(left, point.x);
    right = std::max(right, point.x);
    top = std::min(top, point.y);
    bottom = std::max(bottom, point.y);
  }
  return Rect{left, top, right - left, bottom - top};
}

}  // namespace quorbelui::web
