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
// end; null when the canvas cannot measure it as it is painted.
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
  const texts = style.textTransform === "none" ? [this.data]
      : [this.data, this.data.toUpperCase(), this.data.toLowerCase()];
  let ascent = 0, descent = 0, fontAscent = 0, fontDescent = 0;
  for (const text of texts) {
    const metrics = context.measureText(text);
    ascent = Math.max(ascent, metrics.actualBoundingBoxAscent);
    descent = Math.max(descent, metrics.actualBoundingBoxDescent);
    fontAscent = metrics.fontBoundingBoxAscent;
    fontDescent = metrics.fontBoundingBoxDescent;
  }
  const box = fontAscent + fontDescent;
  if (!(box > 0)) return null;
  return [(fontAscent - ascent) / box, (fontAscent + descent) / box];
})";

// The shares in the answer: two finite numbers, the first no greater than the second.
std::optional<WebLint::GlyphShare> sharesOf(const CDPValue::Object& reply) {
  const CDPValue* result = memberOf(reply, "result");
  const CDPValue* value = result != nullptr ? result->member("value") : nullptr;
  const CDPValue::Array* pair = value != nullptr ? value->get<CDPValue::Array>() : nullptr;
  if (pair == nullptr || pair->size() != 2) return std::nullopt;
  std::optional<double> top = numericValue(&(*pair)[0]);
  std::optional<double> bottom = numericValue(&(*pair)[1]);
  if (!top || !bottom || !std::isfinite(*top) || !std::isfinite(*bottom) || *top > *bottom) return std::nullopt;
  return WebLint::GlyphShare{*top, *bottom};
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
