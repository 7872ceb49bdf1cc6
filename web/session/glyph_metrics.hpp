#pragma once
// The glyphs of texts as the page measures them in their fonts: for each text
// the web rules ask about, where in its font box its glyphs begin and end.

#include <cstddef>
#include <set>
#include <stop_token>
#include <string>
#include <string_view>

#include "kernel/tree/semantic_node.hpp"
#include "web/rules/glyph_bands.hpp"
#include "web/session/web_session.hpp"

namespace quorbelui::web {

// Texts measured for one judgement of a page, at most.
inline constexpr std::size_t kMaxGlyphTexts = 96;

// The function the page runs on a text node: [top, bottom], the shares of its font box from the top at which its
// glyphs begin and end, then, for an upright line set as wide as the page lays it out, [start, end], the shares of its
// advance at which its ink begins and ends; null when the canvas cannot measure it as it is painted.
std::string_view glyphSharesFunction();

// The shares of the named texts (structural paths) that the page gives: each text resolved on its frame's session
// and measured with its element's font, in every case its case transform may show. A text that is not found, not
// resolved or not measured (set vertically, shadowed, stroked or decorated with lines, or answered out of form)
// gets none; a DevTools failure leaves it unmeasured. At most kMaxGlyphTexts texts, in order of their paths.
WebLint::GlyphShares measureGlyphs(WebSession& session, const SemanticNode& tree, const std::set<std::string>& texts,
                                   std::stop_token stop);

}  // namespace quorbelui::web
