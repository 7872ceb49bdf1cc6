#pragma once
// Short construction of measured web nodes for the web rule tests.

#include <string>
#include <utility>
#include <vector>

#include "kernel/lint/quorbel.hpp"
#include "testing/tree_builder.hpp"
#include "web/snapshot/css_geometry.hpp"

namespace quorbelui::web::testing {

using quorbelui::testing::withAttribute;

// A node with the DOM, interaction and CSS metadata of a measured element of the main frame.
inline SemanticNode element(std::string id, Role role, Rect frame, double depth, std::string tag,
                            std::vector<SemanticNode> children = {}) {
  SemanticNode node = quorbelui::testing::node(std::move(id), std::move(role), frame, std::move(children));
  bool interactive = node.role.isInteractive();
  node.attributes = {{"web.domDepth", depth},
                     {"web.tag", std::move(tag)},
                     {"web.frame", "main"},
                     {"web.interactionMeasured", true},
                     {"web.isClickable", interactive},
                     {"web.isFocusable", interactive},
                     {"web.hasInteractiveAncestor", false},
                     {"web.position", "static"},
                     {"web.overflowX", "visible"},
                     {"web.overflowY", "visible"}};
  return node;
}

inline SemanticNode withAttributes(SemanticNode node, const Attributes& attributes) {
  for (const auto& [key, value] : attributes) node.attributes.insert_or_assign(key, value);
  return node;
}

inline SemanticNode withRect(SemanticNode node, std::string_view prefix, Rect rect) {
  setRectAttribute(prefix, rect, node.attributes);
  return node;
}

// A text node measured as the given line fragments, or as one fragment that fills its frame.
inline SemanticNode measuredText(std::string id, Rect frame, std::vector<Rect> lines = {}) {
  if (lines.empty()) lines.push_back(frame);
  SemanticNode node = withAttributes(element(std::move(id), Role::Kind::text, frame, 4, "#text"),
                                     {{"web.textFragmentCount", static_cast<double>(lines.size())}});
  for (std::size_t k = 0; k < lines.size(); ++k)
    node = withRect(std::move(node), "web.textFragment" + std::to_string(k), lines[k]);
  node.text = "Text";
  return node;
}

// A button whose label fills it.
inline SemanticNode labelledButton(std::string id, Rect frame) {
  SemanticNode label = withRect(
      withAttributes(element("", Role::Kind::text, frame, 4, "#text"), {{"web.textFragmentCount", 1.0}}),
      "web.textFragment0", frame);
  return element(std::move(id), Role::Kind::button, frame, 3, "button", {std::move(label)});
}

inline SemanticNode absolute(SemanticNode node) {
  return withAttributes(std::move(node), {{"web.position", "absolute"}});
}

// "severity rule: message", as a finding reads.
inline std::string findingLine(const Finding& finding) {
  return std::string(Finding::text(finding.severity)) + " " + finding.rule + ": " + finding.message;
}

// Positioning depths: DOM depth, positioning root depth, containing block depth.
inline SemanticNode positioned(SemanticNode node, double depth, double root, double containingBlock) {
  return withAttributes(
      std::move(node),
      {{"web.domDepth", depth}, {"web.positioningRootDepth", root}, {"web.containingBlockDepth", containingBlock}});
}

// The page root over the given top-level documents, with structural paths from "root".
inline SemanticNode page(std::vector<SemanticNode> documents, Rect frame = {0, 0, 390, 844}) {
  SemanticNode root = quorbelui::testing::node("web/root", Role::Kind::container, frame, std::move(documents));
  root.attributes = {{"web.inputScrollX", 0.0}, {"web.inputScrollY", 0.0}};
  return root.withAssignedStructuralPaths("root");
}

}  // namespace quorbelui::web::testing
