#include "web/rules/kerned_letters.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "web/rules/overlap_measurement.hpp"
#include "web/rules/web_attributes.hpp"

namespace quorbelui::web::WebLint {
namespace {

constexpr double kTolerance = 0.5;
constexpr double kGlyphShare = 0.5;

// Text, or an element flowing in it as letters do: not a control, a picture or a box laid out whole.
bool isRunOfLetters(const SemanticNode& node) {
  if (node.role.kind() == Role::Kind::text) return true;
  const std::string* position = stringAttribute(node, keys::position);
  bool layer = position != nullptr && (*position == "absolute" || *position == "fixed");
  return isTrue(node, keys::inlineCandidate) && !isTrue(node, keys::inlineNonHTML) &&
         !isTrue(node, keys::atomicInline) && !node.role.isInteractive() && node.role.kind() != Role::Kind::image &&
         !layer;
}

// The line fragment of the node that holds the overlap.
std::optional<Rect> fragmentHolding(const SemanticNode& node, const Rect& overlap, WorkBudget& budget) {
  for (const Rect& fragment : overlapFragments(node, budget))
    if (std::optional<Rect> common = fragment.intersection(overlap);
        common && common->width >= overlap.width - kTolerance && common->height >= overlap.height - kTolerance)
      return fragment;
  return std::nullopt;
}

// How far the node's negative margin on the side of its fragment where the overlap lies pulls it over.
double pullToward(const SemanticNode& node, const Rect& fragment, const Rect& overlap) {
  bool left = overlap.x - fragment.x <= fragment.maxX() - overlap.maxX();
  double margin = numberAttribute(node, left ? keys::marginLeft : keys::marginRight).value_or(0);
  return std::max(0.0, -margin);
}

}  // namespace

bool isKerned(const SemanticNode& a, const SemanticNode& b, const Rect& overlap, WorkBudget& budget) {
  if (!isRunOfLetters(a) || !isRunOfLetters(b) || !(overlap.width <= kGlyphShare * overlap.height)) return false;
  std::optional<Rect> first = fragmentHolding(a, overlap, budget);
  std::optional<Rect> second = fragmentHolding(b, overlap, budget);
  if (!first || !second || overlap.height < kGlyphShare * std::min(first->height, second->height)) return false;
  double pull = pullToward(a, *first, overlap) + pullToward(b, *second, overlap);
  return pull > 0 && overlap.width <= pull + kTolerance;
}

}  // namespace quorbelui::web::WebLint
