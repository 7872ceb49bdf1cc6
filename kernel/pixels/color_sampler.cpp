#include "kernel/pixels/color_sampler.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace quorbelui {
namespace {

std::uint32_t key(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return (r << 16) | (g << 8) | b; }

SampledColor colorOf(std::uint32_t k) {
  return {static_cast<std::uint8_t>(k >> 16), static_cast<std::uint8_t>(k >> 8), static_cast<std::uint8_t>(k)};
}

int distance(const SampledColor& a, const SampledColor& b) {
  return std::max({std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue)});
}

std::int64_t stride(std::int64_t width, std::int64_t height) {
  double area = static_cast<double>(width) * static_cast<double>(height);
  double s = std::ceil(std::sqrt(area / static_cast<double>(ColorSampler::maximumSamplesPerNode)));
  return s < 1 ? 1 : static_cast<std::int64_t>(s);
}

// The pixel's channel composited, as premultiplied, over an opaque backdrop channel.
std::uint32_t over(std::uint32_t channel, std::uint32_t alpha, std::uint32_t backdrop) {
  return std::min<std::uint32_t>(255, channel + (255 - alpha) * backdrop / 255);
}

// Whole pixel bounds of a scaled edge; absent when not finite or beyond 64 bits.
std::optional<std::int64_t> pixelBound(double value) {
  if (!(value >= -0x1p63 && value < 0x1p63)) return std::nullopt;
  return static_cast<std::int64_t>(value);
}

double roundedContrast(double ratio) { return std::round(ratio * 100) / 100; }

void setContrast(Attributes& attributes, const SampledColor& foreground, const SampledColor& background) {
  attributes.insert_or_assign(std::string(ColorSampler::contrastKey),
                              AttributeValue(roundedContrast(SampledColor::contrastRatio(foreground, background))));
}

// Records a sample. A foreground kept from before is measured again against a
// new background, or dropped with its contrast when it is not a colour.
void record(SemanticNode& node, const ColorSampler::Sample& sample) {
  Attributes& attributes = node.attributes;
  std::string background = sample.background.hex();
  const AttributeValue* previous = node.attribute(ColorSampler::backgroundKey);
  bool backgroundChanged = !previous || !previous->stringIf() || *previous->stringIf() != background;
  attributes.insert_or_assign(std::string(ColorSampler::backgroundKey), AttributeValue(background));

  if (sample.foreground) {
    attributes.insert_or_assign(std::string(ColorSampler::foregroundKey), AttributeValue(sample.foreground->hex()));
    setContrast(attributes, *sample.foreground, sample.background);
    return;
  }
  if (!backgroundChanged) return;
  const AttributeValue* kept = node.attribute(ColorSampler::foregroundKey);
  std::optional<SampledColor> keptColor;
  if (kept && kept->stringIf()) keptColor = SampledColor::fromHex(*kept->stringIf());
  if (keptColor) {
    setContrast(attributes, *keptColor, sample.background);
  } else {
    attributes.erase(std::string(ColorSampler::foregroundKey));
    attributes.erase(std::string(ColorSampler::contrastKey));
  }
}

void annotateNode(SemanticNode& node, const PixelRaster& raster, double scale, double offsetX, double offsetY,
                  const std::optional<SampledColor>& backdrop) {
  const Rect& f = node.frame;
  if (f.isEmpty()) return;
  auto x0 = pixelBound(std::floor((offsetX + f.x) * scale));
  auto y0 = pixelBound(std::floor((offsetY + f.y) * scale));
  auto x1 = pixelBound(std::ceil((f.x + f.width + offsetX) * scale));
  auto y1 = pixelBound(std::ceil((f.y + f.height + offsetY) * scale));
  if (!x0 || !y0 || !x1 || !y1) return;
  if (auto sample = ColorSampler::sample(raster, *x0, *y0, *x1, *y1, backdrop)) record(node, *sample);
}

}  // namespace

std::optional<ColorSampler::Sample> ColorSampler::sample(const PixelRaster& raster, std::int64_t x0, std::int64_t y0,
                                                         std::int64_t x1, std::int64_t y1,
                                                         const std::optional<SampledColor>& backdrop) {
  x0 = std::max<std::int64_t>(x0, 0);
  y0 = std::max<std::int64_t>(y0, 0);
  x1 = std::min(x1, raster.width());
  y1 = std::min(y1, raster.height());
  if (x0 >= x1 || y0 >= y1) return std::nullopt;

  const std::int64_t s = stride(x1 - x0, y1 - y0);
  const std::uint8_t* pixels = raster.samples().data();
  // Runs of one colour are counted as they come (neighbouring pixels mostly
  // agree), then merged by colour: the counts of a histogram at a fraction of its cost.
  std::vector<std::pair<std::uint32_t, std::int64_t>> runs;
  // The last pixel read and whether it was counted: an equal pixel repeats its run without compositing again.
  std::uint32_t lastPixel = 0;
  bool lastCounted = false;
  bool haveLast = false;
  const std::int64_t rowBytes = raster.width() * 4;
  for (std::int64_t y = y0; y < y1; y += s) {
    const std::uint8_t* row = pixels + y * rowBytes;
    for (std::int64_t x = x0; x < x1; x += s) {
      const std::uint8_t* p = row + x * 4;
      std::uint32_t pixel;
      std::memcpy(&pixel, p, 4);
      if (haveLast && pixel == lastPixel) {
        if (lastCounted) ++runs.back().second;
        continue;
      }
      haveLast = true;
      lastPixel = pixel;
      std::uint32_t alpha = p[3];
      lastCounted = backdrop || alpha >= 128;
      if (!lastCounted) continue;
      std::uint32_t k = backdrop ? key(over(p[0], alpha, backdrop->red), over(p[1], alpha, backdrop->green),
                                       over(p[2], alpha, backdrop->blue))
                                 : key(p[0], p[1], p[2]);
      if (!runs.empty() && runs.back().first == k)
        ++runs.back().second;
      else
        runs.emplace_back(k, 1);
    }
  }
  if (runs.empty()) return std::nullopt;

  std::sort(runs.begin(), runs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::pair<std::uint32_t, std::int64_t>> ranked;
  for (const auto& run : runs) {
    if (!ranked.empty() && ranked.back().first == run.first)
      ranked.back().second += run.second;
    else
      ranked.push_back(run);
  }
  std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
    return a.second != b.second ? a.second > b.second : a.first < b.first;
  });

  std::int64_t counted = 0;
  for (const auto& colour : ranked) counted += colour.second;
  Sample result{colorOf(ranked.front().first), std::nullopt, std::nullopt};
  int farthest = minimumForegroundDistance - 1;
  for (std::size_t i = 1; i < ranked.size(); ++i) {
    std::int64_t count = ranked[i].second;
    // Ranked by count: the rest cover less still.
    if (count < minimumForegroundPixels || count * 1000 < counted * foregroundSharePerMille) break;
    SampledColor candidate = colorOf(ranked[i].first);
    if (int d = distance(candidate, result.background); d > farthest) {
      farthest = d;
      result.foreground = candidate;
    }
  }
  if (result.foreground) result.contrast = SampledColor::contrastRatio(*result.foreground, result.background);
  return result;
}

SemanticNode ColorSampler::annotate(const SemanticNode& tree, const PixelRaster& raster, double scale, double offsetX,
                                    double offsetY, const std::optional<SampledColor>& backdrop) {
  SemanticNode copy = tree;
  annotateInPlace(copy, raster, scale, offsetX, offsetY, backdrop);
  return copy;
}

void ColorSampler::annotateInPlace(SemanticNode& tree, const PixelRaster& raster, double scale, double offsetX,
                                   double offsetY, const std::optional<SampledColor>& backdrop) {
  std::vector<SemanticNode*> pending{&tree};
  while (!pending.empty()) {
    SemanticNode* node = pending.back();
    pending.pop_back();
    annotateNode(*node, raster, scale, offsetX, offsetY, backdrop);
    for (auto child = node->children.rbegin(); child != node->children.rend(); ++child) pending.push_back(&*child);
  }
}

}  // namespace quorbelui
