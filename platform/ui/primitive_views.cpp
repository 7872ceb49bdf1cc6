// Text, colours, shapes, symbols, stacks, groups, conditions, custom layouts,
// geometry readers and dynamic views.

#include "platform/ui/internal/builtin_layouts.hpp"
#include "platform/ui/internal/view_nodes.hpp"
#include "platform/ui/view.hpp"

namespace quorbelui::platform::ui {

Text::Text(std::string content)
    : View(leaf([content = std::move(content)](const ResolveContext& context) {
        return std::make_unique<TextElement>(context.host, context.identity, context.environment, content);
      })) {}

ColorView::ColorView(const Color& color) : View(shapeView(ShapeKind::rectangle, 0, color)) {}

Shape::Shape(Kind kind, double cornerRadius)
    : View(shapeView(static_cast<ShapeKind>(kind), cornerRadius, std::nullopt)),
      kind_(kind),
      cornerRadius_(cornerRadius) {}

View Shape::fill(const Color& color) const { return shapeView(static_cast<ShapeKind>(kind_), cornerRadius_, color); }

Image::Image(const std::string& name)
    : View(leaf([name](const ResolveContext& context) {
        return std::make_unique<SymbolElement>(context.host, context.identity, context.environment, name);
      })) {}

Image Image::systemName(const std::string& name) { return Image(name); }

VStack::VStack(HorizontalAlignment alignment, std::optional<double> spacing, std::vector<View> children)
    : View(std::make_shared<ContainerNode>(
          std::make_shared<StackLayout>(Axis::vertical, alignment, VerticalAlignment::center,
                                        spacing.value_or(defaultStackSpacing)),
          std::move(children))) {}

HStack::HStack(VerticalAlignment alignment, std::optional<double> spacing, std::vector<View> children)
    : View(std::make_shared<ContainerNode>(
          std::make_shared<StackLayout>(Axis::horizontal, HorizontalAlignment::center, alignment,
                                        spacing.value_or(defaultStackSpacing)),
          std::move(children))) {}

ZStack::ZStack(Alignment alignment, std::vector<View> children)
    : View(std::make_shared<ContainerNode>(std::make_shared<OverlayStackLayout>(alignment), std::move(children))) {}

Group::Group(std::vector<View> children) : View(std::make_shared<GroupNode>(std::move(children))) {}

If::If(bool condition, const View& then, const View& otherwise)
    : View(std::make_shared<ConditionalNode>(condition, then, otherwise)) {}

LayoutView::LayoutView(std::shared_ptr<const Layout> layout, std::vector<View> children)
    : View(std::make_shared<ContainerNode>(std::move(layout), std::move(children))) {}

GeometryReader::GeometryReader(std::function<View(const GeometryProxy&)> content)
    : View(std::make_shared<GeometryReaderNode>(std::move(content))) {}

DynamicView::DynamicView(std::function<View(ViewContext&)> body)
    : View(std::make_shared<DynamicNode>(std::move(body))) {}

Rect GeometryProxy::frame(const CoordinateSpace& space) const {
  switch (space.kind) {
    case CoordinateSpace::Kind::local: return {{0, 0}, globalFrame_.size()};
    case CoordinateSpace::Kind::global: return globalFrame_;
    case CoordinateSpace::Kind::named:
      for (const auto& [name, origin] : namedOrigins_) {
        if (name == space.name) return globalFrame_.offsetBy(-origin.x, -origin.y);
      }
      return globalFrame_;
  }
  return globalFrame_;
}

}  // namespace quorbelui::platform::ui
