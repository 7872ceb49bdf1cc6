#include "web/session/glyph_metrics.hpp"

#include <cmath>
#include <map>
#include <optional>
#include <string_view>

#include "web/session/web_node_object.hpp"
#include "web/session/web_targets.hpp"
#include "web/snapshot/snapshot_readers.hpp"

namespace quorbelui::web {
namespace {

// Called on a text node: [top, bottom], the shares of its font box, from the top, at which its glyphs begin and
// end, followed, for a text set left to right on one line without extra spacing, by [start, end], the shares of its
// advance at which its ink begins and ends; null when the canvas cannot measure it as it is painted. The ink is given
// only where the canvas sets the text as wide as the page lays it out: a line that spaces, justifies or kerns against
// its neighbours differently would shift it. The line keeps a collapsed space at an end where an inline element
// follows or precedes it ("Title <a>v2</a>"), so the canvas sets the text with and without each end's space, and the
// ink of every form the line's width matches counts.
constexpr std::string_view kGlyphFunction = R"(function() {
  const element = this.parentElement;
  if (!element || !this.data.trim()) return null;
  const style = getComputedStyle(element);
  if (style.writingMode !== "horizontal-tb" || style.textShadow !== "none" || style.webkitTextStrokeWidth !== "0px")
    return null;
  for (let each = element; each; each = each.parentElement)
    if (getComputedStyle(each).textDecorationLine !== "none") return null;
  const context = document.createElement("canvas").getContext("2d");
  context.font = style.font || [style.fontStyle, style.fontWeight, style.fontSize, style.fontFamily].join(" ");
  if (!context.font.includes(style.fontSize)) return null;
  const collapses = !style.whiteSpace.startsWith("pre") || style.whiteSpace === "pre-line";
  const spaced = collapses ? this.data.replace(/\s+/g, " ") : this.data;
  const forms = collapses ? [...new Set([spaced.trim(), spaced.trimStart(), spaced.trimEnd(), spaced])] : [spaced];
  const texts = style.textTransform === "none" ? forms
      : forms.flatMap((form) => [form, form.toUpperCase(), form.toLowerCase()]);
  const range = document.createRange();
  range.selectNodeContents(this);
  const lines = range.getClientRects();
  const advance = lines.length === 1 ? lines[0].width : NaN;
  let ascent = 0, descent = 0, fontAscent = 0, fontDescent = 0, inkStart = Infinity, inkEnd = -Infinity;
  for (const text of texts) {
    const metrics = context.measureText(text);
    ascent = Math.max(ascent, metrics.actualBoundingBoxAscent);
    descent = Math.max(descent, metrics.actualBoundingBoxDescent);
    fontAscent = metrics.fontBoundingBoxAscent;
    fontDescent = metrics.fontBoundingBoxDescent;
    if (metrics.width > 0 && Math.abs(metrics.width - advance) <= 0.5) {
      inkStart = Math.min(inkStart, -metrics.actualBoundingBoxLeft / metrics.width);
      inkEnd = Math.max(inkEnd, metrics.actualBoundingBoxRight / metrics.width);
    }
  }
  const box = fontAscent + fontDescent;
  if (!(box > 0)) return null;
  const shares = [(fontAscent - ascent) / box, (fontAscent + descent) / box];
  const extraSpacing = (style.letterSpacing !== "normal" && parseFloat(style.letterSpacing) !== 0) ||
      (style.wordSpacing !== "normal" && parseFloat(style.wordSpacing) !== 0);
  if (style.direction !== "ltr" || extraSpacing || !collapses || !(inkEnd > inkStart)) return shares;
  return shares.concat([inkStart, inkEnd]);
})";

// Two finite numbers of the answer from `at`, the first no greater than the second.
std::optional<std::pair<double, double>> orderedPair(const CDPValue::Array& numbers, std::size_t at) {
  std::optional<double> first = numericValue(&numbers[at]);
  std::optional<double> second = numericValue(&numbers[at + 1]);
  if (!first || !second || !std::isfinite(*first) || !std::isfinite(*second) || *first > *second) return std::nullopt;
  return std::pair(*first, *second);
}

// The shares in the answer: the glyphs' band across the font box, and where they set it, their ink along the line.
std::optional<WebLint::GlyphShare> sharesOf(const CDPValue::Object& reply) {
  const CDPValue* result = memberOf(reply, "result");
  const CDPValue* value = result != nullptr ? result->member("value") : nullptr;
  const CDPValue::Array* numbers = value != nullptr ? value->get<CDPValue::Array>() : nullptr;
  if (numbers == nullptr || (numbers->size() != 2 && numbers->size() != 4)) return std::nullopt;
  std::optional<std::pair<double, double>> band = orderedPair(*numbers, 0);
  if (!band) return std::nullopt;
  WebLint::GlyphShare share{band->first, band->second};
  if (numbers->size() == 4) {
    std::optional<std::pair<double, double>> ink = orderedPair(*numbers, 2);
    if (!ink) return std::nullopt;
    share.inkStart = ink->first;
    share.inkEnd = ink->second;
  }
  return share;
}

std::optional<WebLint::GlyphShare> measureText(WebSession& session, const SemanticNode& text,
                                               const std::stop_token& stop) {
  try {
    const std::string frameSession = session.frameSessionID(text);
    const std::optional<std::string> object = resolveNodeObject(session, frameSession, backendNodeID(text), stop);
    if (!object) return std::nullopt;
    return sharesOf(session.transport().send(
        "Runtime.callFunctionOn",
        {{"objectId", *object}, {"functionDeclaration", std::string(kGlyphFunction)}, {"returnByValue", true}},
        session.commandTimeout(), frameSession, stop));
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace

std::string_view glyphSharesFunction() { return kGlyphFunction; }

WebLint::GlyphShares measureGlyphs(WebSession& session, const SemanticNode& tree, const std::set<std::string>& texts,
                                   std::stop_token stop) {
  WebLint::GlyphShares shares;
  if (texts.empty()) return shares;
  const std::map<std::string_view, const SemanticNode*> nodes = nodesNamed(tree, texts);
  std::size_t measured = 0;
  for (const std::string& path : texts) {
    if (measured == kMaxGlyphTexts) break;
    const auto found = nodes.find(path);
    if (found == nodes.end() || found->second->role.kind() != Role::Kind::text) continue;
    ++measured;
    if (std::optional<WebLint::GlyphShare> share = measureText(session, *found->second, stop))
      shares.emplace(path, *share);
  }
  return shares;
}

}  // namespace quorbelui::web
