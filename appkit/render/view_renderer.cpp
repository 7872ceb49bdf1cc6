// Views and view controllers as trees.

#include "appkit/render/appkit_renderer.hpp"
#include "appkit/render/view_reading.hpp"

namespace quorbelui::appkit {

namespace {

using namespace view_reading;

constexpr std::string_view kAlignmentGeometryKey = "appkit.geometry";
constexpr std::string_view kAlignmentGeometryValue = "alignment-rect";

SemanticNode viewNode(const NSView& view, const NSView& root, const std::string& path) {
  SemanticNode node;
  node.role = role(view);
  std::vector<std::shared_ptr<NSView>> children = childViews(view);
  node.children.reserve(children.size());
  for (std::size_t i = 0; i < children.size(); ++i) {
    Role childRole = role(*children[i]);
    std::string childPath = path + "/" + std::string(childRole.identifier()) + "[" + std::to_string(i) + "]";
    node.children.push_back(viewNode(*children[i], root, childPath));
  }
  node.text = text(view);
  node.frame = frame(view, root);
  node.attributes = controlAttributes(view);
  if (&view != &root) {
    if (std::optional<Rect> aligned = alignmentFrame(view, root)) {
      Rect raw = node.frame;
      node.frame = *aligned;
      node.attributes.insert_or_assign(std::string(kAlignmentGeometryKey), AttributeValue(kAlignmentGeometryValue.data()));
      const double values[] = {raw.x, raw.y, raw.width, raw.height};
      for (std::size_t i = 0; i < 4; ++i)
        node.attributes.insert_or_assign(std::string(attribute_keys::appkitRawBounds[i]), AttributeValue(values[i]));
    }
    if (isSystemRendered(view))
      node.attributes.insert_or_assign(std::string(SemanticNode::systemRenderingKey),
                                       AttributeValue(std::string(SemanticNode::systemRenderingValue)));
  }
  node.id = nodeID(view, path);
  node.isVisible = isVisible(view);
  node.textMetrics = textMetrics(view, node.role, node.text);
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
  SemanticNode node = viewNode(view, view, std::string(rootPath));
  if (fitted)
    node.attributes.insert_or_assign(std::string(SemanticNode::sizingKey),
                                     AttributeValue(std::string(SemanticNode::fittedSizingValue)));
  node = node.withAssignedStructuralPaths(rootPath);
  view.setFrame(remembered);
  return node;
}

SemanticNode AppKitRenderer::tree(NSViewController& controller, std::optional<ViewportSize> viewport) {
  return tree(*controller.view(), viewport);
}

}  // namespace quorbelui::appkit
