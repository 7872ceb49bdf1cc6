#include "web/rules/drawing_composition.hpp"

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "web/rules/cover_confirmation.hpp"
#include "web/rules/covered_paint.hpp"
#include "web/rules/web_attributes.hpp"

namespace quorbelui::web::WebLint {
namespace {

// The shapes whose paint fills only part of their box.
bool isOutline(const SemanticNode& shape) {
  static const std::set<std::string, std::less<>> outlines{"path", "line", "polyline", "polygon", "circle", "ellipse"};
  const std::string* tag = stringAttribute(shape, keys::tag);
  return tag && outlines.count(*tag);
}

// Where the visible leaves of a part paint, by kind: the letter bands of the lines of its texts that paint their
// glyphs, the boxes of its outlines, and the frames of all else it paints.
struct LeafPaint {
  std::vector<Rect> letters;
  std::vector<Rect> outlines;
  std::vector<Rect> shapes;
};

LeafPaint leafPaint(const SemanticNode& node) {
  LeafPaint paint;
  std::vector<const SemanticNode*> pending{&node};
  while (!pending.empty()) {
    const SemanticNode* each = pending.back();
    pending.pop_back();
    if (each->isVisible == false) continue;
    if (each->role.kind() == Role::Kind::text) {
      if (each->text && !isBlank(*each->text) && !paintsNoGlyphs(*each))
        for (const Rect& line : textLineFragments(*each)) paint.letters.push_back(letterBand(line));
    } else if (each->children.empty() && !each->frame.isEmpty()) {
      (isOutline(*each) ? paint.outlines : paint.shapes).push_back(each->frame);
    }
    for (const SemanticNode& child : each->children) pending.push_back(&child);
  }
  return paint;
}

}  // namespace

DrawingMeeting drawingMeeting(const SemanticNode& a, const SemanticNode& b, const DrawingParts& parts,
                              WorkBudget& budget) {
  auto first = parts.find(&a);
  auto second = parts.find(&b);
  if (first == parts.end() || second == parts.end() || first->second != second->second) return DrawingMeeting::notParts;
  const LeafPaint paintOfA = leafPaint(a);
  const LeafPaint paintOfB = leafPaint(b);
  if (anyMeet(paintOfA.letters, paintOfB.letters, budget) || anyMeet(paintOfA.letters, paintOfB.shapes, budget) ||
      anyMeet(paintOfB.letters, paintOfA.shapes, budget))
    return DrawingMeeting::byPaint;
  if (anyMeet(paintOfA.letters, paintOfB.outlines, budget) || anyMeet(paintOfB.letters, paintOfA.outlines, budget))
    return DrawingMeeting::byOutlineBoxes;
  return DrawingMeeting::apart;
}

}  // namespace quorbelui::web::WebLint
