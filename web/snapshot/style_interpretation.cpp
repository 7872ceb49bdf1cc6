#include "web/snapshot/style_interpretation.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/foundation/unicode.hpp"
#include "web/parse_double.hpp"
#include "web/snapshot/css_geometry.hpp"
#include "web/snapshot/element_semantics.hpp"

namespace quorbelui::web {
namespace {

constexpr std::int64_t kUnknownBlock = -2;
constexpr std::int64_t kCommentNode = 8;
constexpr std::array<std::string_view, 5> kKnownPositions = {"static", "relative", "absolute", "fixed", "sticky"};
constexpr std::array<std::string_view, 3> kIdentityTransforms = {"none", "matrix(1,0,0,1,0,0)",
                                                                 "matrix3d(1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1)"};
constexpr std::array<std::string_view, 3> kBlockDisplays = {"block", "flow-root", "list-item"};
constexpr std::array<std::string_view, 4> kAtomicInlineDisplays = {"inline-block", "inline-flex", "inline-grid",
                                                                   "inline-table"};
constexpr std::size_t kMarginCount = 4;
constexpr std::size_t kBoxSideCount = 8;  // four paddings, then four border widths

template <std::size_t N>
bool listedIn(const std::array<std::string_view, N>& list, std::string_view item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

bool isZeroPixels(std::string_view value) {
  std::optional<double> number = cssPixels(value);
  return number && *number == 0;
}

bool hasOwnTransform(const StyleRow& row) {
  return transformsShape(row) || row[style::filter] != "none" || row[style::perspective] != "none";
}

bool qualifiesForInlineContext(const StyleRow& row) {
  if (row[style::position] != "static" || row[style::cssFloat] != "none") return false;
  for (std::size_t k = 0; k < 4; ++k)
    if (row[style::top + k] != "auto") return false;
  for (std::size_t k = 0; k < kMarginCount; ++k) {
    std::optional<double> margin = cssPixels(row[style::marginTop + k]);
    if (!margin || !std::isfinite(*margin) || *margin < 0) return false;
  }
  return true;
}

bool isFullRow(const std::optional<LayoutEntry>& entry) { return entry && entry->styles.size() == kComputedStyleCount; }

// Children that keep a block container's context inline: text, comments,
// line breaks and inline elements.
bool holdsOnlyInlineContent(const std::vector<std::size_t>& children, const std::vector<std::int64_t>& nodeTypes,
                            const std::vector<std::string>& tags, const LayoutByNode& layout) {
  for (std::size_t child : children) {
    std::int64_t type = nodeTypes[child];
    if (type == kTextNode || type == kCommentNode || tags[child] == "br" || tags[child] == "wbr") continue;
    const std::optional<LayoutEntry>& entry = layout[child];
    bool inlineElement =
        type == kElementNode && entry && !entry->styles.empty() && entry->styles[style::display] == "inline";
    if (!inlineElement) return false;
  }
  return true;
}

bool isSpaceOrTab(char32_t c) { return c == '\t' || foundation::isSpaceSeparator(c); }

std::string trimmedColor(std::string_view text) {
  std::vector<char32_t> points = foundation::codePoints(text);
  std::size_t begin = 0, end = points.size();
  while (begin < end && isSpaceOrTab(points[begin])) ++begin;
  while (end > begin && isSpaceOrTab(points[end - 1])) --end;
  std::string out;
  for (std::size_t i = begin; i < end; ++i) foundation::appendUtf8(out, points[i]);
  return foundation::toLowerCase(out);
}

int roundedChannel(double value) {
  if (value < 0) return 0;
  return static_cast<int>(std::round(std::min(value, 255.0)));
}

}  // namespace

std::optional<double> cssPixels(std::string_view value) {
  if (value.size() < 2 || value.substr(value.size() - 2) != "px") return std::nullopt;
  return parseDouble(value.substr(0, value.size() - 2));
}

bool transformsShape(const StyleRow& row) {
  if (row.size() != kComputedStyleCount) return false;
  std::string transform = row[style::transform];
  transform.erase(std::remove(transform.begin(), transform.end(), ' '), transform.end());
  if (!listedIn(kIdentityTransforms, transform)) return true;
  for (std::size_t position : {style::translate, style::rotate, style::scale})
    if (row[position] != "none") return true;
  return false;
}

std::vector<std::optional<PositioningInterval>> positioningIntervals(const std::vector<std::int64_t>& parents,
                                                                     const std::vector<std::int64_t>& nodeTypes,
                                                                     const std::vector<std::int64_t>& depths,
                                                                     const LayoutByNode& layout) {
  std::size_t count = parents.size();
  std::vector<std::optional<PositioningInterval>> intervals(count);
  std::vector<std::int64_t> absoluteBlock(count, -1), fixedBlock(count, -1);
  for (std::size_t i = 0; i < count; ++i) {
    if (parents[i] >= 0) {
      auto parent = static_cast<std::size_t>(parents[i]);
      intervals[i] = intervals[parent];
      absoluteBlock[i] = absoluteBlock[parent];
      fixedBlock[i] = fixedBlock[parent];
    }
    if (nodeTypes[i] != kElementNode || !layout[i]) continue;
    const StyleRow& row = layout[i]->styles;
    const std::string& position = row[style::position];
    if (!listedIn(kKnownPositions, position)) {
      absoluteBlock[i] = fixedBlock[i] = kUnknownBlock;
      intervals[i].reset();
      continue;
    }
    if (position == "absolute" || position == "fixed") {
      std::int64_t block = position == "absolute" ? absoluteBlock[i] : fixedBlock[i];
      if (block >= -1)
        intervals[i] = PositioningInterval{depths[i], block};
      else
        intervals[i].reset();
    }
    bool fixedContainer = establishesFixedContainingBlock(row);
    if (position != "static" || fixedContainer) absoluteBlock[i] = depths[i];
    if (fixedContainer) fixedBlock[i] = depths[i];
  }
  return intervals;
}

std::vector<std::optional<std::string>> inlineFormattingContexts(const std::vector<std::int64_t>& parents,
                                                                 const std::vector<std::int64_t>& nodeTypes,
                                                                 const std::vector<std::string>& tags,
                                                                 const std::vector<std::int64_t>& backendIDs,
                                                                 const LayoutByNode& layout, std::string_view frameID) {
  std::size_t count = parents.size();
  std::vector<std::vector<std::size_t>> children(count);
  for (std::size_t i = 0; i < count; ++i)
    if (parents[i] >= 0) children[static_cast<std::size_t>(parents[i])].push_back(i);
  std::vector<std::optional<std::string>> keys(count);
  std::vector<bool> transformed(count, false);
  for (std::size_t i = 0; i < count; ++i) {
    const std::optional<std::string>* parentKey = nullptr;
    if (parents[i] >= 0) {
      auto parent = static_cast<std::size_t>(parents[i]);
      transformed[i] = transformed[parent];
      parentKey = &keys[parent];
    }
    if (!isFullRow(layout[i])) continue;
    const StyleRow& row = layout[i]->styles;
    if (nodeTypes[i] == kElementNode && hasOwnTransform(row)) transformed[i] = true;
    if (transformed[i]) continue;
    if (nodeTypes[i] == kTextNode) {
      if (parentKey) keys[i] = *parentKey;
      continue;
    }
    if (nodeTypes[i] != kElementNode || !qualifiesForInlineContext(row)) continue;
    const std::string& display = row[style::display];
    if (listedIn(kBlockDisplays, display)) {
      if (holdsOnlyInlineContent(children[i], nodeTypes, tags, layout))
        keys[i] = std::string(frameID) + "/" + std::to_string(backendIDs[i]);
    } else if (display == "inline" && parentKey && row[style::verticalAlign] == "baseline") {
      bool zeroMargins = true;
      for (std::size_t k = 0; k < kMarginCount; ++k)
        zeroMargins = zeroMargins && isZeroPixels(row[style::marginTop + k]);
      if (zeroMargins) keys[i] = *parentKey;
    }
  }
  return keys;
}

namespace {

// The parts of a computed value split at the separator where it stands outside parentheses ("rgba(0, 0, 0, 0) 0px"
// at spaces, a list of shadows at commas), trimmed, empty parts dropped.
std::vector<std::string_view> topLevelParts(std::string_view value, char separator) {
  std::vector<std::string_view> parts;
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t at = 0; at <= value.size(); ++at) {
    const char c = at < value.size() ? value[at] : separator;
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if (c != separator || depth > 0) continue;
    std::string_view part = value.substr(start, at - start);
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    if (!part.empty()) parts.push_back(part);
    start = at + 1;
  }
  return parts;
}

// Which kinds of box shadow the row paints. The browser computes each layer as its colour, its lengths in pixels and
// "inset" for an inner one; a layer paints when its colour is not transparent and it has some offset, blur or
// spread: a shadow kept at "inset 0 0 rgba(17, 17, 17, 0)" for a transition paints nothing.
struct ShadowPaint {
  bool outer = false;
  bool inset = false;
};

ShadowPaint shadowPaint(const StyleRow& row) {
  ShadowPaint paint;
  if (row.size() != kComputedStyleCount || row[style::boxShadow] == "none") return paint;
  for (std::string_view layer : topLevelParts(row[style::boxShadow], ',')) {
    bool inset = false;
    bool transparent = false;
    bool extends = false;
    for (std::string_view token : topLevelParts(layer, ' ')) {
      if (token == "inset") {
        inset = true;
      } else if (std::optional<double> length = cssPixels(token)) {
        extends = extends || *length != 0;
      } else if (isTransparentColor(token)) {
        transparent = true;
      }
    }
    if (transparent || !extends) continue;
    (inset ? paint.inset : paint.outer) = true;
  }
  return paint;
}

bool paintsShadow(const StyleRow& row) {
  const ShadowPaint paint = shadowPaint(row);
  return paint.outer || paint.inset;
}

}  // namespace

bool paintsNoBox(const StyleRow& row) {
  if (row.size() != kComputedStyleCount) return false;
  for (std::size_t k = 0; k < kBoxSideCount; ++k)
    if (!isZeroPixels(row[style::paddingTop + k])) return false;
  if (row[style::outlineStyle] != "none" && !isZeroPixels(row[style::outlineWidth])) return false;
  if (paintsShadow(row)) return false;
  if (row[style::backgroundClip] == "text") return true;
  return row[style::backgroundColor] == "rgba(0, 0, 0, 0)" && row[style::backgroundImage] == "none";
}

bool paintsBorder(const StyleRow& row) {
  if (row.size() != kComputedStyleCount) return false;
  bool wide = false;
  for (std::size_t k = 0; k < 4; ++k) {  // top, right, bottom, left
    if (isZeroPixels(row[style::borderTopWidth + k])) continue;
    wide = true;
    if (!isTransparentColor(row[style::borderTopColor + k])) return true;
  }
  return wide && row[style::borderImageSource] != "none";
}

bool paintsDecoration(const StyleRow& row) {
  if (row.size() != kComputedStyleCount) return false;
  if (paintsBorder(row)) return true;
  // A background clipped to the text paints within the glyphs only, not over the box.
  bool paintsImage = row[style::backgroundImage] != "none" && row[style::backgroundClip] != "text";
  return paintsImage || paintsShadow(row);
}

bool paintsBackgroundPicture(const StyleRow& row) {
  if (row.size() != kComputedStyleCount || row[style::backgroundClip] == "text") return false;
  return row[style::backgroundImage].find("url(") != std::string::npos;
}

bool paintsOnlyACoverPicture(const StyleRow& row) {
  if (row.size() != kComputedStyleCount || row[style::backgroundSize] != "cover") return false;
  if (row[style::backgroundImage].rfind("url(", 0) != 0 || row[style::backgroundClip] == "text") return false;
  return !paintsBorder(row) && !paintsShadow(row);
}

bool paintsOutsideOnly(const StyleRow& row) {
  if (row.size() != kComputedStyleCount) return false;
  const ShadowPaint shadow = shadowPaint(row);
  if (!shadow.outer || shadow.inset) return false;
  if (paintsBorder(row)) return false;
  if (row[style::outlineStyle] != "none" && !isZeroPixels(row[style::outlineWidth])) return false;
  return row[style::backgroundColor] == "rgba(0, 0, 0, 0)" && row[style::backgroundImage] == "none";
}

bool paintsNoShapeInk(const StyleRow& row) {
  if (row.size() != kComputedStyleCount) return false;
  auto paintsNothing = [&](std::size_t paint, std::size_t opacity) {
    std::optional<double> alpha = parseDouble(row[opacity]);
    return row[paint] == "none" || isTransparentColor(row[paint]) || (alpha && !(*alpha > 0));
  };
  return paintsNothing(style::fill, style::fillOpacity) && paintsNothing(style::stroke, style::strokeOpacity);
}

bool isOutOfFlow(const StyleRow& row) {
  return row[style::position] == "absolute" || row[style::position] == "fixed" || row[style::cssFloat] != "none";
}

bool isBlockLevel(const StyleRow& row) {
  const std::string& display = row[style::display];
  return display.rfind("inline", 0) != 0 && display != "contents" && display != "none";
}

bool isAtomicInline(const StyleRow& row) {
  return row.size() == kComputedStyleCount && listedIn(kAtomicInlineDisplays, row[style::display]);
}

namespace {

// The box inside `count` side widths of the row from `first` on (each four of them top, right, bottom, left).
std::optional<Rect> insetBySides(const Rect& borderBox, const StyleRow& row, std::size_t first, std::size_t count) {
  if (row.size() != kComputedStyleCount) return std::nullopt;
  double sides[4] = {0, 0, 0, 0};  // top, right, bottom, left
  for (std::size_t k = 0; k < count; ++k) {
    std::optional<double> width = cssPixels(row[first + k]);
    if (!width) return std::nullopt;
    sides[k % 4] += *width;
  }
  const double width = std::max(0.0, borderBox.width - sides[1] - sides[3]);
  const double height = std::max(0.0, borderBox.height - sides[0] - sides[2]);
  return Rect{borderBox.x + sides[3], borderBox.y + sides[0], width, height};
}

}  // namespace

std::optional<Rect> contentBox(const Rect& borderBox, const StyleRow& row) {
  return insetBySides(borderBox, row, style::paddingTop, kBoxSideCount);
}

std::optional<Rect> unpaintedInterior(const Rect& borderBox, const StyleRow& row) {
  if (row.size() != kComputedStyleCount || shadowPaint(row).inset) return std::nullopt;
  if (row[style::outlineStyle] != "none" && !isZeroPixels(row[style::outlineWidth])) return std::nullopt;
  // A background clipped to the text paints within the glyphs only, not over the box.
  if (row[style::backgroundClip] != "text" &&
      (row[style::backgroundColor] != "rgba(0, 0, 0, 0)" || row[style::backgroundImage] != "none"))
    return std::nullopt;
  bool bordered = false;
  for (std::size_t k = 0; k < 4; ++k) bordered = bordered || !isZeroPixels(row[style::borderTopWidth + k]);
  if (!bordered) return std::nullopt;
  return insetBySides(borderBox, row, style::borderTopWidth, 4);
}

namespace {

// An rgb() or rgba() colour as its channels and opacity; none in any other form.
struct ParsedColor {
  std::array<int, 3> channels{};
  double alpha = 1;
};

std::optional<ParsedColor> parsedColor(std::string_view text) {
  std::string color = trimmedColor(text);
  std::string_view body;
  auto endsWithParenthesis = !color.empty() && color.back() == ')';
  if (color.rfind("rgba(", 0) == 0 && endsWithParenthesis)
    body = std::string_view(color).substr(5);
  else if (color.rfind("rgb(", 0) == 0 && endsWithParenthesis)
    body = std::string_view(color).substr(4);
  else
    return std::nullopt;
  body.remove_suffix(1);
  std::vector<std::string> pieces;
  std::string piece;
  for (char c : body) {
    if (c == ',' || c == '/' || c == ' ') {
      if (!piece.empty()) pieces.push_back(std::move(piece));
      piece.clear();
    } else {
      piece += c;
    }
  }
  if (!piece.empty()) pieces.push_back(std::move(piece));
  if (pieces.size() != 3 && pieces.size() != 4) return std::nullopt;
  std::array<int, 3> channels{};
  for (std::size_t k = 0; k < 3; ++k) {
    std::optional<double> value = parseDouble(pieces[k]);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    channels[k] = roundedChannel(*value);
  }
  double alpha = 1;
  if (pieces.size() == 4) {
    const std::string& last = pieces[3];
    std::optional<double> value = !last.empty() && last.back() == '%'
                                      ? parseDouble(std::string_view(last).substr(0, last.size() - 1))
                                      : parseDouble(last);
    if (value && last.back() == '%') *value /= 100;
    if (!value || !std::isfinite(*value) || *value < 0) return std::nullopt;
    alpha = std::min(*value, 1.0);
  }
  return ParsedColor{channels, alpha};
}

}  // namespace

std::optional<std::string> cssColorToHex(std::string_view text) {
  std::optional<ParsedColor> color = parsedColor(text);
  if (!color || color->alpha == 0) return std::nullopt;
  const std::array<int, 3>& channels = color->channels;
  std::string hex = "#" + hexByte(channels[0]) + hexByte(channels[1]) + hexByte(channels[2]);
  if (color->alpha < 1) hex += hexByte(static_cast<int>(std::round(color->alpha * 255)));
  return hex;
}

bool isTransparentColor(std::string_view text) {
  std::optional<ParsedColor> color = parsedColor(text);
  return color && color->alpha == 0;
}

std::string hexByte(int value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  return {kDigits[(value >> 4) & 15], kDigits[value & 15]};
}

std::string droppingLastCharacters(std::size_t count, std::string_view text) {
  std::size_t characters = foundation::graphemeCount(text);
  return characters > count ? foundation::graphemePrefix(text, characters - count) : std::string();
}

}  // namespace quorbelui::web
