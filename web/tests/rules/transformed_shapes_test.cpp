#include "web/rules/transformed_shapes.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "web/tests/rules/confirmed_overlaps.hpp"
#include "web/tests/rules/web_nodes.hpp"

namespace quorbelui::web::WebLint {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::element;
using testing::page;
using testing::withAttributes;

SemanticNode card(std::string id, Rect frame) { return testing::labelledButton(std::move(id), frame); }

SemanticNode withQuad(SemanticNode node, const Quad& quad) {
  for (std::size_t k = 0; k < quad.size(); ++k)
    node.attributes.insert_or_assign("web.quad" + std::to_string(k), AttributeValue(quad[k]));
  return node;
}

// A card centred at (50, 50) and turned 45 degrees: a diamond reaching 40 from its centre, in the box around it.
const Quad kDiamond = {50, 10, 90, 50, 50, 90, 10, 50};
const Rect kDiamondBox{10, 10, 80, 80};
// The same card seen from behind: turned 180 degrees about its vertical axis.
const Quad kUpright = {20, 20, 80, 20, 80, 80, 20, 80};
const Quad kFromBehind = {80, 20, 20, 20, 20, 80, 80, 80};

std::vector<std::string> judged(std::vector<SemanticNode> content) {
  LintContext context;
  SemanticNode tree = withTransformedShapesInherited(
      page({element("", Role::Kind::container, {0, 0, 390, 844}, 2, "div", std::move(content))}));
  std::vector<std::string> lines;
  for (const Finding& finding : testing::inspectConfirmed(tree, context, 1'000'000))
    lines.push_back(finding.rule + " " + finding.nodeID + ": " + finding.message);
  return lines;
}

TEST(TransformedShapes, RotatedContentIsComparedByItsQuad) {
  const SemanticNode rotated = withQuad(card("web/1", kDiamondBox), kDiamond);
  // Beside the diamond's lower right edge: the boxes share 10 x 10 pt, the diamond does not reach the card.
  EXPECT_EQ(judged({rotated, card("web/2", {80, 80, 40, 40})}), std::vector<std::string>{});
  // Closer, the diamond's edge crosses the card's corner: the triangle between them is the overlap's extent.
  EXPECT_EQ(judged({rotated, card("web/2", {60, 60, 40, 40})}),
            std::vector<std::string>{"sibling-overlap web/2: 'web/2' overlaps sibling 'web/1' by 20.0 x 20.0 pt"});
  // The label inside the turned card is judged inside the card's quad too.
  SemanticNode label = card("web/3", kDiamondBox).children[0];
  SemanticNode holder = withQuad(element("", Role::Kind::container, kDiamondBox, 3, "div", {label}), kDiamond);
  EXPECT_EQ(judged({element("", Role::Kind::container, kDiamondBox, 2, "div", {holder}),
                    element("", Role::Kind::container, {80, 80, 40, 40}, 2, "div", {card("web/2", {80, 80, 40, 40})})}),
            std::vector<std::string>{});
}

TEST(TransformedShapes, ContentTheQuadDoesNotHoldKeepsItsBox) {
  const std::vector<std::string> overlap = {
      "content-overlap web/2: 'web/2' overlaps 'web/1' by 100.0 x 20.0 pt across different parents"};
  const SemanticNode below =
      element("", Role::Kind::container, {0, 80, 100, 40}, 2, "div", {card("web/2", {0, 80, 100, 40})});
  const SemanticNode menu = card("web/1", {0, 40, 100, 60});
  struct Case {
    const char* name;
    Rect box;
    Quad quad;
  };
  const Case cases[] = {
      // A moved (not turned) wrapper whose menu hangs out of it.
      {"translated", {0, 0, 100, 40}, {0, 0, 100, 0, 100, 40, 0, 40}},
      // A turned wrapper whose menu reaches past the box around it.
      {"turned, overflowing", {10, 0, 80, 40}, {50, 0, 90, 20, 50, 40, 10, 20}},
      // A zero-size pivot of a 3D scene: its quad is a point, and its content is where it is drawn.
      {"zero-size pivot", {50, 20, 0, 0}, {50, 20, 50, 20, 50, 20, 50, 20}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(judged({withQuad(element("", Role::Kind::container, c.box, 2, "nav", {menu}), c.quad), below}), overlap)
        << c.name;
}

TEST(TransformedShapes, AFaceTurnedAwayIsNotJudged) {
  const SemanticNode front = card("web/2", {40, 40, 60, 60});
  const std::vector<std::string> overlap = {
      "sibling-overlap web/2: 'web/2' overlaps sibling 'web/1' by 40.0 x 40.0 pt"};
  struct Case {
    const char* name;
    SemanticNode back;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"turned away",
       withAttributes(withQuad(card("web/1", {20, 20, 60, 60}), kFromBehind), {{"web.turnedAway", true}}),
       {}},
      {"mirrored, its back showing", withQuad(card("web/1", {20, 20, 60, 60}), kFromBehind), overlap},
      {"facing the viewer", withQuad(card("web/1", {20, 20, 60, 60}), kUpright), overlap},
  };
  for (const Case& c : cases) EXPECT_EQ(judged({c.back, front}), c.expected) << c.name;

  // What a turned-away face holds is turned away with it.
  SemanticNode face = withAttributes(
      withQuad(element("", Role::Kind::container, {20, 20, 60, 60}, 2, "section", {card("web/1", {20, 20, 60, 60})}),
               kFromBehind),
      {{"web.turnedAway", true}});
  const SemanticNode beside = element("", Role::Kind::container, {40, 40, 60, 60}, 2, "div", {front});
  EXPECT_EQ(judged({face, beside}), std::vector<std::string>{});
  // A face of a 3D scene inside it has a facing of its own: this one faces the viewer.
  face.children[0] = withAttributes(withQuad(face.children[0], kUpright), {{"web.inScene", true}});
  EXPECT_EQ(judged({face, beside}),
            std::vector<std::string>{"content-overlap web/2: 'web/2' overlaps 'web/1' by 40.0 x 40.0 pt across "
                                     "different parents"});
}

TEST(TransformedShapes, PlanesOfASceneAndTheBoxesOfTiltedContentAreNotCompared) {
  auto inScene = [](SemanticNode node) { return withAttributes(std::move(node), {{"web.inScene", true}}); };
  const SemanticNode back = withQuad(card("web/1", {20, 20, 60, 60}), kUpright);
  const SemanticNode front = withQuad(card("web/2", {40, 40, 60, 60}), {40, 40, 100, 40, 100, 100, 40, 100});
  const std::vector<std::string> steps = {"sibling-overlap web/2: 'web/2' overlaps sibling 'web/1' by 40.0 x 40.0 pt"};
  auto lines = [](const Quad& quad) {
    return withQuad(element("", Role::Kind::container, kDiamondBox, 2, "p",
                            {card("web/1", {20, 20, 40, 40}), card("web/2", {40, 40, 40, 40})}),
                    quad);
  };
  struct Case {
    const char* name;
    std::vector<SemanticNode> content;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"two steps of a scene at their depths", {inScene(back), inScene(front)}, {}},
      {"a step and a card outside the scene", {inScene(back), front}, steps},
      {"two lines of a tilted paragraph", {lines(kDiamond)}, {}},
      {"two lines of an upright paragraph",
       {lines({10, 10, 90, 10, 90, 90, 10, 90})},
       {"sibling-overlap web/2: 'web/2' overlaps sibling 'web/1' by 20.0 x 20.0 pt"}},
  };
  for (const Case& c : cases) EXPECT_EQ(judged(c.content), c.expected) << c.name;
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web::WebLint
