// Views and view controllers as trees.

#include "appkit/render/appkit_renderer.hpp"
#include "appkit/render/view_reading.hpp"

namespace quorbelui::appkit {

namespace {

using namespace view_reading;

constexpr std::string_view kAlignmentGeometryKey = "appkit.geometry";
constexpr std::string_view kAlignmentGeometryValue = "alignment-rect";

// The node of a view and its subtree; the path is also the structural path,
// since both name each node by its role and its index among all its siblings.
SemanticNode viewNode(const NSView& view, const ClassFacts& facts, Role viewRole, const NSView& root, std::string path,
                      ClassCache& classes) {
  SemanticNode node;
  node.role = std::move(viewRole);
  std::vector<NSView*> children = childViews(view, facts);
  node.children.reserve(children.size());
  for (std::size_t i = 0; i < children.size(); ++i) {
    const ClassFacts& childFacts = classes.of(*children[i]);
    Role childRole = role(*children[i], childFacts);
    std::string index = std::to_string(i);
    std::string childPath;
    childPath.reserve(path.size() + childRole.identifier().size() + index.size() + 3);
    childPath.append(path).append("/").append(childRole.identifier()).append("[").append(index).append("]");
    node.children.push_back(
        viewNode(*children[i], childFacts, std::move(childRole), root, std::move(childPath), classes));
  }
  node.text = text(view, facts);
  node.frame = frame(view, root);
  node.attributes = controlAttributes(view, facts);
  if (&view != &root) {
    if (std::optional<Rect> aligned = alignmentFrame(view, facts, root)) {
      Rect raw = node.frame;
      node.frame = *aligned;
      // The five keys sort before every control attribute, in this order;
      // one more place for the system-rendering mark.
      node.attributes.reserve(node.attributes.size() + 6);
      auto at = node.attributes.emplace_hint(node.attributes.begin(), kAlignmentGeometryKey,
                                             AttributeValue(std::string(kAlignmentGeometryValue)));
      const std::pair<std::string_view, double> bounds[] = {{attribute_keys::appkitRawBoundsHeight, raw.height},
                                                            {attribute_keys::appkitRawBoundsWidth, raw.width},
                                                            {attribute_keys::appkitRawBoundsX, raw.x},
                                                            {attribute_keys::appkitRawBoundsY, raw.y}};
      for (const auto& [key, value] : bounds) at = node.attributes.emplace_hint(std::next(at), key, AttributeValue(value));
    }
    if (isSystemRendered(view, facts))
      node.attributes.insert_or_assign(std::string(SemanticNode::systemRenderingKey),
                                       AttributeValue(std::string(SemanticNode::systemRenderingValue)));
  }
  node.id = nodeID(view, path);
  node.isVisible = isVisible(view);
  node.textMetrics = textMetrics(view, facts, node.role, node.text);
  node.structuralPath = std::move(path);
  return node;
}

}  // namespace

SemanticNode AppKitRenderer::tree(NSView& view, std::optional<ViewportSize> viewport) {
  platform::ui::Rect remembered = view.frame();
  bool fitted = false;
  if (viewport) {
    view.setFrame({remembered.origin(), *viewport});
  } else if (std::optional<platform::ui::Size> size = fittedSize(view)) {
    view.setFrame({remembered.origin(), *size});
    fitted = true;
  }
  view.layoutSubtreeIfNeeded();
  ClassCache classes;
  const ClassFacts& facts = classes.of(view);
  SemanticNode node = viewNode(view, facts, role(view, facts), view, std::string(rootPath), classes);
  if (fitted)
    node.attributes.insert_or_assign(std::string(SemanticNode::sizingKey),
                                     AttributeValue(std::string(SemanticNode::fittedSizingValue)));
  view.setFrame(remembered);
  return node;
}

SemanticNode AppKitRenderer::tree(NSViewController& controller, std::optional<ViewportSize> viewport) {
  return tree(*controller.view(), viewport);
}

}  // namespace quorbelui::appkit
