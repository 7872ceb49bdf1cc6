#include "web/rules/glyph_bands.hpp"

#include <algorithm>
#include <optional>
#include <utility>

#include "web/rules/line_frame.hpp"
#include "web/rules/transformed_shapes.hpp"
#include "web/rules/tree_walk.hpp"
#include "web/rules/web_attributes.hpp"
#include "web/snapshot/css_geometry.hpp"
#include "web/snapshot/transformed_shape.hpp"

namespace quorbelui::web::WebLint {
namespace {

constexpr std::size_t kTextsPerElement = 4;
// A line within this of a clip's edge does not pass it.
constexpr double kClipSlack = 0.5;

std::optional<GlyphShare> shareOf(const SemanticNode& text) {
  std::optional<double> top = numberAttribute(text, keys::glyphTop);
  std::optional<double> bottom = numberAttribute(text, keys::glyphBottom);
  if (!top || !bottom) return std::nullopt;
  return GlyphShare{*top, *bottom};
}

bool meets(const SemanticNode& text, const Rect& overlap) {
  for (const Rect& line : textLineFragments(text))
    if (line.intersects(overlap)) return true;
  return false;
}

// The canvas measures how far glyphs reach above and below their baseline in whole pixels, rounded out: their ink
// may end up to this much short of either side of the measured band.
constexpr double kWholePixelRounding = 1.0;

// The part of a line's font box, across the line, that its glyphs surely fill: the measured band less the rounding
// on each side, down to its middle.
Rect glyphBand(const Rect& box, const LineFrame& lines, const GlyphShare& share) {
  const double across = lines.sideways ? box.width : box.height;
  const double start = lines.sideways ? box.x : box.y;
  const double end = start + across;
  const double measured = (share.bottom - share.top) * across;
  const double inset = std::min(kWholePixelRounding, measured / 2);
  const double from = (lines.reversed ? end - share.bottom * across : start + share.top * across) + inset;
  const double extent = measured - 2 * inset;
  return lines.sideways ? Rect{from, box.y, extent, box.height} : Rect{box.x, from, box.width, extent};
}

void writeGlyphBands(const SemanticNode& text, const LineFrame& lines, SemanticNode& copy) {
  std::optional<GlyphShare> share = shareOf(text);
  if (!share || quadAttribute(text.attributes, shapeQuadKey)) return;
  std::vector<Rect> fragments = textLineFragments(text);
  copy.attributes.insert_or_assign(std::string(keys::glyphFragment) + std::string(keys::countSuffix),
                                   AttributeValue(static_cast<double>(fragments.size())));
  // An upright line whose ink the page measured paints only between its ink's ends along the line as well.
  const std::optional<Rect> ink = lines.sideways || lines.reversed ? std::nullopt : inkOfLine(text);
  for (std::size_t k = 0; k < fragments.size(); ++k) {
    Rect band = glyphBand(fragments[k], lines, *share);
    if (ink) band = Rect{ink->x, band.y, ink->width, band.height};
    setRectAttribute(std::string(keys::glyphFragment) + std::to_string(k), band, copy.attributes);
  }
}

}  // namespace

namespace {

// The first texts of the node, in order, that carry no shares and that `wanted` names.
template <typename Wanted>
std::vector<std::string> textsWhere(const SemanticNode& node, Wanted&& wanted) {
  std::vector<std::string> texts;
  std::vector<const SemanticNode*> pending{&node};
  while (!pending.empty() && texts.size() < kTextsPerElement) {
    const SemanticNode* each = pending.back();
    pending.pop_back();
    if (each->isVisible == false) continue;
    if (each->role.kind() == Role::Kind::text) {
      if (!shareOf(*each) && wanted(*each)) texts.push_back(each->structuralPath);
      continue;
    }
    for (auto child = each->children.rbegin(); child != each->children.rend(); ++child) pending.push_back(&*child);
  }
  return texts;
}

}  // namespace

std::vector<std::string> textsToMeasure(const SemanticNode& node, const Rect& overlap) {
  return textsWhere(node, [&](const SemanticNode& text) { return meets(text, overlap); });
}

std::vector<std::string> textsPastClip(const SemanticNode& node, const Rect& clip) {
  return textsWhere(node, [&](const SemanticNode& text) {
    const std::vector<Rect> lines = textLineFragments(text);
    return std::any_of(lines.begin(), lines.end(), [&](const Rect& line) {
      return line.x < clip.x - kClipSlack || line.maxX() > clip.maxX() + kClipSlack || line.y < clip.y - kClipSlack ||
             line.maxY() > clip.maxY() + kClipSlack;
    });
  });
}

SemanticNode withGlyphShares(SemanticNode tree, const GlyphShares& shares) {
  std::vector<SemanticNode*> pending{&tree};
  while (!pending.empty()) {
    SemanticNode* node = pending.back();
    pending.pop_back();
    if (auto found = shares.find(node->structuralPath); found != shares.end()) {
      node->attributes.insert_or_assign(std::string(keys::glyphTop), AttributeValue(found->second.top));
      node->attributes.insert_or_assign(std::string(keys::glyphBottom), AttributeValue(found->second.bottom));
      if (found->second.inkStart && found->second.inkEnd) {
        node->attributes.insert_or_assign(std::string(keys::glyphInkStart), AttributeValue(*found->second.inkStart));
        node->attributes.insert_or_assign(std::string(keys::glyphInkEnd), AttributeValue(*found->second.inkEnd));
      }
    }
    for (SemanticNode& child : node->children) pending.push_back(&child);
  }
  return tree;
}

std::optional<Rect> inkOfLine(const SemanticNode& text) {
  std::optional<double> start = numberAttribute(text, keys::glyphInkStart);
  std::optional<double> end = numberAttribute(text, keys::glyphInkEnd);
  if (!start || !end || quadAttribute(text.attributes) || quadAttribute(text.attributes, shapeQuadKey) ||
      rectAttribute(keys::ellipsisBox, text.attributes))
    return std::nullopt;
  std::vector<Rect> lines = textLineFragments(text);
  if (lines.size() != 1) return std::nullopt;
  const Rect& line = lines.front();
  const GlyphShare across = shareOf(text).value_or(GlyphShare{});
  return Rect{line.x + *start * line.width, line.y + across.top * line.height, (*end - *start) * line.width,
              (across.bottom - across.top) * line.height};
}

SemanticNode withGlyphBands(const SemanticNode& tree) {
  return copyTree(
      tree, LineFrame{},
      [](const SemanticNode& source, SemanticNode& copy, const LineFrame& outer) {
        std::optional<Quad> own = quadAttribute(source.attributes);
        LineFrame lines = own ? lineFrameOf(*own) : outer;
        if (source.role.kind() == Role::Kind::text) writeGlyphBands(source, lines, copy);
        return lines;
      },
      [](const SemanticNode&, const SemanticNode&, const LineFrame& lines) { return std::optional<LineFrame>(lines); });
}

}  // namespace quorbelui::web::WebLint
