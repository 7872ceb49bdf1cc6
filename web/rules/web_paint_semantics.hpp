#pragma once
// What a web page paints, as far as the DOM geometry tells: overflow clips and
// the boundaries that positioned elements escape, and the node tests with which
// the web rules tell paint-only geometry from real layout.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kernel/tree/semantic_node.hpp"

namespace quorbelui::web::WebPaintSemantics {

// The rule id of findings about paint that the DOM geometry cannot confirm.
inline constexpr std::string_view paintUnverifiedRule = "web-paint-unverified";

// An axis-aligned clip; an absent side leaves that side unbounded.
struct Clip {
  std::optional<double> minX;
  std::optional<double> maxX;
  std::optional<double> minY;
  std::optional<double> maxY;

  // The clip bounded on all four sides by the rectangle.
  static Clip of(const Rect& rect);
  // The part of the rectangle inside the clip, or nothing without positive width and height.
  std::optional<Rect> clamp(const Rect& rect) const;
  static Clip intersection(const Clip& a, const Clip& b);

  friend bool operator==(const Clip&, const Clip&) = default;
};

// A clip with the DOM depth and frame of the element that imposes it.
struct Boundary {
  Clip clip;
  std::optional<std::int64_t> depth;
  std::optional<std::string> frame;

  Boundary(Clip clip, const SemanticNode& node);
  Boundary(Clip clip, std::optional<std::int64_t> depth, std::optional<std::string> frame)
      : clip(clip), depth(depth), frame(std::move(frame)) {}

  // The node's containing block lies above the imposing element while its positioning root lies below it.
  bool isEscaped(const SemanticNode& node) const;

  friend bool operator==(const Boundary&, const Boundary&) = default;
};

std::optional<Clip> boundaryClip(const std::vector<Boundary>& boundaries);
std::optional<Clip> combinedClip(const std::vector<std::optional<Clip>>& clips);

// (positioning root depth, containing block depth) when the node's three depths are consistent.
std::optional<std::pair<std::int64_t, std::int64_t>> positioning(const SemanticNode& node);
// "hidden" and "clip" clip; anything else, and nothing, does not.
bool clipsOverflow(const std::string* value);
// "auto" and "scroll" make an axis scroll.
bool scrollsOverflow(const std::string* value);

// A text node, or a container whose boolean "web.inlineCandidate" says so.
bool isInlineContent(const SemanticNode& node);
// Only font boxes of different lines of one inline formatting context meet.
bool isFontBoxOnlyOverlap(const SemanticNode& a, const SemanticNode& b, double topA, double topB);
bool isPresentationOnly(const SemanticNode& node);

// The clip of a node whose overflow clips: its frame's sides on the clipping axes; nothing when no axis clips.
std::optional<Clip> overflowClip(const SemanticNode& node);
// The node's "web.position" is "fixed", the walk is outside every fixed container, and
// the node has no positioning depths: it drops every inherited boundary.
bool resetsAsFixed(const SemanticNode& node, bool inFixed);
// The children's in-fixed flag.
bool childrenInFixed(const SemanticNode& node, bool inFixed);
// The node's "web.position" is "fixed" and its containing block is its document's viewport: by its
// positioning depths, or without them when the walk is outside every fixed container.
bool isFixedToViewport(const SemanticNode& node, bool inFixed);
// The boundaries that the node does not escape, or none after a fixed reset.
std::vector<Boundary> keptBoundaries(const std::vector<Boundary>& boundaries, const SemanticNode& node, bool inFixed);

}  // namespace quorbelui::web::WebPaintSemantics
