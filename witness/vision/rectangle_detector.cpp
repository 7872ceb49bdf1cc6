#include "witness/vision/rectangle_detector.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace quorbelui::witness {
namespace {

struct Region {
  std::uint32_t colour = 0;
  std::int64_t minX = 0, minY = 0, maxX = 0, maxY = 0;
  std::int64_t pixels = 0;
  std::int64_t width() const { return maxX - minX + 1; }
  std::int64_t height() const { return maxY - minY + 1; }
};

struct Labelled {
  std::vector<std::int32_t> labels;
  std::vector<Region> regions;
};

std::vector<std::uint32_t> colours(const PixelRaster& raster) {
  std::vector<std::uint32_t> out(static_cast<std::size_t>(raster.width() * raster.height()));
  std::memcpy(out.data(), raster.samples().data(), out.size() * 4);
  return out;
}

// 4-connected regions of one exact colour.
Labelled label(const std::vector<std::uint32_t>& pixels, std::int64_t width, std::int64_t height) {
  Labelled out;
  out.labels.assign(pixels.size(), -1);
  std::vector<std::int64_t> stack;
  for (std::int64_t start = 0; start < static_cast<std::int64_t>(pixels.size()); ++start) {
    if (out.labels[start] >= 0) continue;
    const auto id = static_cast<std::int32_t>(out.regions.size());
    Region region{pixels[start], start % width, start / width, start % width, start / width, 0};
    out.labels[start] = id;
    stack.push_back(start);
    while (!stack.empty()) {
      std::int64_t at = stack.back();
      stack.pop_back();
      std::int64_t x = at % width, y = at / width;
      ++region.pixels;
      region.minX = std::min(region.minX, x);
      region.maxX = std::max(region.maxX, x);
      region.minY = std::min(region.minY, y);
      region.maxY = std::max(region.maxY, y);
      const std::int64_t next[4] = {x > 0 ? at - 1 : -1, x + 1 < width ? at + 1 : -1, y > 0 ? at - width : -1,
                                    y + 1 < height ? at + width : -1};
      for (std::int64_t n : next)
        if (n >= 0 && out.labels[n] < 0 && pixels[n] == region.colour) {
          out.labels[n] = id;
          stack.push_back(n);
        }
    }
    out.regions.push_back(region);
  }
  return out;
}

// Calls `visit` with every pixel index of the ring of a box (clipped to the raster).
template <class Visit>
void forRing(std::int64_t minX, std::int64_t minY, std::int64_t maxX, std::int64_t maxY, std::int64_t width,
             std::int64_t height, Visit visit) {
  auto at = [&](std::int64_t x, std::int64_t y) {
    if (x >= 0 && y >= 0 && x < width && y < height) visit(y * width + x);
  };
  for (std::int64_t x = minX; x <= maxX; ++x) {
    at(x, minY);
    if (maxY != minY) at(x, maxY);
  }
  for (std::int64_t y = minY + 1; y < maxY; ++y) {
    at(minX, y);
    if (maxX != minX) at(maxX, y);
  }
}

}  // namespace

std::vector<RecognizedObservation> RectangleDetector::detect(const PixelRaster& raster) {
  const std::int64_t width = raster.width(), height = raster.height();
  const std::vector<std::uint32_t> pixels = colours(raster);
  const Labelled labelled = label(pixels, width, height);
  struct Found {
    const Region* region;
    double confidence;
  };
  std::vector<Found> found;
  for (std::size_t id = 0; id < labelled.regions.size(); ++id) {
    const Region& r = labelled.regions[id];
    if (r.width() < minimumSide || r.height() < minimumSide) continue;
    // A box has a surrounding on all four sides.
    if (r.minX < 1 || r.minY < 1 || r.maxX > width - 2 || r.maxY > height - 2) continue;
    std::int64_t around = 0, alike = 0;
    forRing(r.minX - 1, r.minY - 1, r.maxX + 1, r.maxY + 1, width, height, [&](std::int64_t i) {
      ++around;
      alike += pixels[i] == r.colour;
    });
    if (double(alike) / double(around) > 1 - minimumConfidence) continue;
    // The border: rings from the edge inward that are mostly the region; the
    // first ring that is not is the inside, which a solid patch never reaches.
    std::int64_t border = 0, framed = 0;
    bool hasInside = false;
    for (std::int64_t d = 0; r.minX + d <= r.maxX - d && r.minY + d <= r.maxY - d; ++d) {
      std::int64_t ring = 0, matching = 0;
      forRing(r.minX + d, r.minY + d, r.maxX - d, r.maxY - d, width, height, [&](std::int64_t i) {
        ++ring;
        matching += labelled.labels[i] == static_cast<std::int32_t>(id);
      });
      if (d > 0 && double(matching) / double(ring) < minimumConfidence) {
        hasInside = true;
        break;
      }
      border += ring;
      framed += matching;
    }
    const double confidence = double(framed) / double(border);
    if (hasInside && confidence >= minimumConfidence) found.push_back({&r, confidence});
  }
  std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return a.region->width() * a.region->height() > b.region->width() * b.region->height();
  });
  if (found.size() > maximumCount) found.resize(maximumCount);
  std::vector<RecognizedObservation> out;
  for (const Found& f : found) {
    const Region& r = *f.region;
    RecognizedObservation box;
    box.role = Role::Kind::container;
    box.normalizedBox = Rect{double(r.minX) / width, 1.0 - double(r.maxY + 1) / height, double(r.width()) / width,
                             double(r.height()) / height};
    box.confidence = f.confidence;
    out.push_back(std::move(box));
  }
  return out;
}

}  // namespace quorbelui::witness
