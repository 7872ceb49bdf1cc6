#include "platform/ui/internal/view_nodes.hpp"

#include "platform/ui/internal/builtin_layouts.hpp"

namespace quorbelui::platform::ui {

View wrap(const View& content, std::shared_ptr<const Layout> layout, WrapperNode::Decorate decorate) {
  return View(std::make_shared<WrapperNode>(std::vector<View>{content}, std::move(layout), std::move(decorate)));
}

View decorate(const View& content, WrapperNode::Decorate decorate) {
  return wrap(content, passThroughLayout(), std::move(decorate));
}

View adjust(const View& content, std::function<ResolveContext(const ResolveContext&)> change) {
  return View(std::make_shared<ContextNode>(content, std::move(change)));
}

View leaf(LeafNode::Make make) { return View(std::make_shared<LeafNode>(std::move(make))); }

View shapeView(ShapeKind kind, double radius, std::optional<Color> color) {
  return leaf([kind, radius, color](const ResolveContext& context) {
    auto element = std::make_unique<ShapeElement>(context.host, context.identity, context.environment, kind, radius);
    const ResolvedColor target =
        resolveColor(color.value_or(context.environment[Env::foregroundStyle]), context.environment);
    const auto* previous = context.memory ? remembered(&context.memory->fill, context.identity) : nullptr;
    element->fill =
        Animated<ResolvedColor>::updated(previous, target, context.transaction.animation, context.host.now());
    return element;
  });
}

}  // namespace quorbelui::platform::ui
