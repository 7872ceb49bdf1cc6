#include "web/rules/cover_confirmation.hpp"

#include <algorithm>
#include <optional>

#include "web/rules/web_attributes.hpp"
#include "web/snapshot/css_geometry.hpp"
#include "web/text_trimming.hpp"

namespace quorbelui::web::WebLint {
namespace {

constexpr std::size_t kMaximumSamples = 2;
constexpr double kMinimumExtent = 0.5;
constexpr std::string_view kPairSeparator = " over ";
// The outer quarters of a line's font box hold only the tips of its ascenders and descenders; its letters stand
// in the band between them.
constexpr double kLineEdgeShare = 0.25;
// A space is at least a fifth of its font wide, and a line's font box at most about one and a half fonts tall: the
// blank a space leaves is at least this share of its line's height.
constexpr double kSpaceShare = 0.125;

std::optional<SamplePoint> centreOfCommon(const Rect& a, const Rect& b) {
  std::optional<Rect> common = a.intersection(b);
  if (!common || !(common->width > kMinimumExtent) || !(common->height > kMinimumExtent)) return std::nullopt;
  return SamplePoint{common->x + common->width * 0.5, common->y + common->height * 0.5};
}

// The line fragments of a text where its letters may stand: without the blank of the white space that begins its
// first line or ends its last (a neighbour pulled into the space before it covers no letter). A text of white space
// alone shows no letter at all.
std::vector<Rect> letterFragments(const SemanticNode& text) {
  std::vector<Rect> fragments = textLineFragments(text);
  if (!text.text || fragments.empty()) return fragments;
  const std::string& whole = *text.text;
  const std::string letters = trimmedWhitespace(whole);
  if (letters.empty()) return {};
  const std::size_t start = whole.find(letters);
  if (start > 0) {
    Rect& first = fragments.front();
    double blank = std::min(first.width, first.height * kSpaceShare);
    first = {first.x + blank, first.y, first.width - blank, first.height};
  }
  if (start + letters.size() < whole.size()) {
    Rect& last = fragments.back();
    last.width -= std::min(last.width, last.height * kSpaceShare);
  }
  return fragments;
}

// The part of the rectangle, a box of the node, that the node's clips show; nothing when they show none of it. A
// hit test elsewhere answers with whatever the clip lets through.
std::optional<Rect> visiblePart(const SemanticNode& node, const Rect& rect) {
  std::optional<Rect> clip = rectAttribute(keys::paintClip, node.attributes);
  if (!clip) return rect;
  std::optional<Rect> shown = rect.intersection(*clip);
  if (!shown || shown->isEmpty()) return std::nullopt;
  return shown;
}

}  // namespace

Rect letterBand(const Rect& line) {
  double inset = line.height * kLineEdgeShare;
  return {line.x, line.y + inset, line.width, line.height - 2 * inset};
}

bool isHitTestable(const SamplePoint& point, const Rect& viewport) {
  return point.x >= 0 && point.x < viewport.width && point.y >= 0 && point.y < viewport.height;
}

std::string pairKey(const SemanticNode& later, const SemanticNode& earlier) {
  return later.structuralPath + std::string(kPairSeparator) + earlier.structuralPath;
}

namespace {

// Visits the visible text nodes of the element, in order, while the visit asks for more.
template <typename Visit>
void forEachShownText(const SemanticNode& covered, Visit&& visit) {
  std::vector<const SemanticNode*> pending{&covered};
  while (!pending.empty()) {
    const SemanticNode* node = pending.back();
    pending.pop_back();
    if (node->isVisible == false) continue;
    if (node->role.kind() == Role::Kind::text) {
      if (!visit(*node)) return;
      continue;
    }
    for (auto child = node->children.rbegin(); child != node->children.rend(); ++child) pending.push_back(&*child);
  }
}

}  // namespace

std::vector<SamplePoint> coverSamples(const SemanticNode& covered, const Rect& overlap) {
  std::vector<SamplePoint> samples;
  bool hasText = false;
  const bool isControl = covered.role.isInteractive();
  forEachShownText(covered, [&](const SemanticNode& text) {
    hasText = true;
    if (isTrue(text, keys::ignoresPointer)) return true;
    // A control is taken where its letters are: a neighbour's box over the blank edge of its label's font box
    // (menu lines set solid, padding reaching over the next row) leaves it as readable and as easy to hit.
    for (const Rect& fragment : letterFragments(text))
      if (std::optional<Rect> shown = visiblePart(text, isControl ? letterBand(fragment) : fragment))
        if (std::optional<SamplePoint> point = centreOfCommon(*shown, overlap);
            point && samples.size() < kMaximumSamples)
          samples.push_back(*point);
    return samples.size() < kMaximumSamples;
  });
  // A control without text is harmed where its middle is covered; an icon at the edge of a field is not.
  std::optional<Rect> shown = visiblePart(covered, covered.frame);
  if (!shown) return samples;
  const Rect& frame = *shown;
  SamplePoint middle{frame.x + frame.width * 0.5, frame.y + frame.height * 0.5};
  if (!hasText && isControl && middle.x > overlap.x && middle.x < overlap.maxX() && middle.y > overlap.y &&
      middle.y < overlap.maxY())
    samples.push_back(middle);
  return samples;
}

bool showsPointerlessText(const SemanticNode& covered, const Rect& overlap) {
  bool found = false;
  forEachShownText(covered, [&](const SemanticNode& text) {
    if (isTrue(text, keys::ignoresPointer))
      for (const Rect& fragment : textLineFragments(text)) found = found || centreOfCommon(fragment, overlap);
    return !found;
  });
  return found;
}

std::vector<CoverProbe> coverProbes(const SemanticNode& later, const SemanticNode& earlier, const Rect& overlap) {
  std::vector<CoverProbe> probes;
  const std::string pair = pairKey(later, earlier);
  for (const SamplePoint& point : coverSamples(earlier, overlap))
    probes.push_back({pair, earlier.structuralPath, later.structuralPath, point});
  for (const SamplePoint& point : coverSamples(later, overlap))
    probes.push_back({pair, later.structuralPath, earlier.structuralPath, point});
  return probes;
}

}  // namespace quorbelui::web::WebLint
