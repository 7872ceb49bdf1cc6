#pragma once
// Where the glyphs of a line of text paint. A font box holds room above the
// tallest glyphs of its text and below the deepest, so the lines of a heading
// set tighter than its font, or a line beside a taller one, can meet by their
// font boxes while their glyphs stay apart. The browser measures the glyphs
// of a text in its font, how far they reach above and below the baseline in
// whole pixels, rounded out; the band across each of its lines that they
// surely fill, a pixel inside each measured side, is read in the lines' own
// direction.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "kernel/tree/semantic_node.hpp"

namespace quorbelui::web::WebLint {

// Where in a text's font box its glyphs begin and end, as shares of the box read from the side its glyphs' tops
// face (the deepest glyph may reach past the box: the bottom may exceed 1); and, for a text set left to right, where
// along its advance its ink begins and ends, as shares of the advance (a glyph may reach past it on either side).
struct GlyphShare {
  double top = 0;
  double bottom = 1;
  std::optional<double> inkStart = std::nullopt;
  std::optional<double> inkEnd = std::nullopt;
  friend bool operator==(const GlyphShare&, const GlyphShare&) = default;
};
// By structural path.
using GlyphShares = std::map<std::string, GlyphShare>;

// The texts whose glyphs would settle an overlap of the node within `overlap`: the node when it is a text, else
// its visible texts, in order, with a line that meets `overlap`; at most four, and none that carries its shares.
std::vector<std::string> textsToMeasure(const SemanticNode& node, const Rect& overlap);

// The texts whose glyphs would show whether a clip to `clip` cuts them: the visible texts of the node with a line
// that passes an edge of `clip`, in order; at most four, and none that carries its shares.
std::vector<std::string> textsPastClip(const SemanticNode& node, const Rect& clip);

// The tree with their shares ("web.glyphTop", "web.glyphBottom", and "web.glyphInkStart", "web.glyphInkEnd" where
// measured) on the texts named.
SemanticNode withGlyphShares(SemanticNode tree, const GlyphShares& shares);

// Where the ink of a text of one line lies: its line's box narrowed to the measured ink, along the line to its ends
// and across it to the band its glyphs reach (whole pixels, rounded out); none for a text of several lines, turned,
// cut short by an ellipsis, or whose ink was not measured.
std::optional<Rect> inkOfLine(const SemanticNode& text);

// The tree with, on every text that carries its shares, the band of each of its line fragments in which its glyphs
// paint ("web.glyphFragment"), read across its lines as the quad of the nearest transformed element around it
// turns them. Content of a tilted element, whose boxes are not its shapes, gets none.
SemanticNode withGlyphBands(const SemanticNode& tree);

}  // namespace quorbelui::web::WebLint
