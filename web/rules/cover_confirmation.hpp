#pragma once
// Overlap that the browser confirms before it stands as an error: the points
// where one element lies over the other's text (or over a control without
// text), the hit tests a session sends for them and the answers it brings back.
// Geometry that the browser did not confirm is at most a warning; an overlap
// that covers no text or control of either element is no finding at all.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "kernel/tree/semantic_node.hpp"

namespace quorbelui::web::WebLint {

struct SamplePoint {
  double x = 0;
  double y = 0;
  friend bool operator==(const SamplePoint&, const SamplePoint&) = default;
};

// One hit test: at `point`, is the browser's element the covered one, or the covering one over it?
struct CoverProbe {
  std::string pair;
  std::string coveredPath;
  std::string coveringPath;
  SamplePoint point;
  friend bool operator==(const CoverProbe&, const CoverProbe&) = default;
};

// The answers by pair: true when, at some sample point, the covering element was hit over the covered one.
using CoverEvidence = std::map<std::string, bool>;

// The band of a line of text where its letters stand, between the tips of its ascenders and descenders.
Rect letterBand(const Rect& line);

// A hit test can be sent for the point: it lies inside the viewport.
bool isHitTestable(const SamplePoint& point, const Rect& viewport);

// The key of an overlapping pair, by structural paths.
std::string pairKey(const SemanticNode& later, const SemanticNode& earlier);

// At most two points inside the overlap where `covered` shows text (its own, or that of its visible text
// descendants, by their measured line fragments without the blank of white space at their ends; a control's by the
// band of its letters, not their blank edges); for a control without any text, its middle when the overlap covers
// that.
// Text that the mouse passes through (pointer-events: none) gives no point: a hit test there answers with
// whatever lies under it, covering or not.
std::vector<SamplePoint> coverSamples(const SemanticNode& covered, const Rect& overlap);

// The overlap holds text of `covered` that the mouse passes through: it is text a neighbour may cover, but no
// hit test can tell.
bool showsPointerlessText(const SemanticNode& covered, const Rect& overlap);

// The probes of both directions of a pair: each element's text as covered by the other.
std::vector<CoverProbe> coverProbes(const SemanticNode& later, const SemanticNode& earlier, const Rect& overlap);

// The evidence of one overlap inspection, the probes that its would-be errors ask the browser for, and the texts and
// canvases (by structural path) whose measured glyphs and painted pixels would settle the overlaps it reports from
// font boxes and boxes alone.
struct OverlapConfirmation {
  CoverEvidence evidence;
  std::vector<CoverProbe> probes;
  std::set<std::string> glyphTexts;
  std::set<std::string> canvases;
};

}  // namespace quorbelui::web::WebLint
