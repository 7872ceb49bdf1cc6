#include "platform/ui/view.hpp"

#include "platform/ui/internal/builtin_layouts.hpp"
#include "platform/ui/internal/view_nodes.hpp"

namespace quorbelui::platform::ui {

View::View() : node_(std::make_shared<EmptyNode>()) {}

View View::frame(std::optional<double> width, std::optional<double> height, Alignment alignment) const {
  return wrap(*this, std::make_shared<FixedFrameLayout>(width, height, alignment));
}

View View::frame(const FlexibleFrame& bounds) const {
  return wrap(*this, std::make_shared<FlexibleFrameLayout>(bounds));
}

View View::padding(double length) const { return padding(EdgeInsets::uniform(length)); }

View View::padding(EdgeSet edges, double length) const { return padding(EdgeInsets::on(edges, length)); }

View View::padding(const EdgeInsets& insets) const { return wrap(*this, std::make_shared<PaddingLayout>(insets)); }

View View::offset(double x, double y) const {
  return decorate(*this, [x, y](Element& element, const ResolveContext& context) {
    const auto* previous = context.memory ? remembered(&context.memory->offset, context.identity) : nullptr;
    element.offset = Animated<Point>::updated(previous, {x, y}, context.transaction.animation, context.host.now());
  });
}

View View::background(const View& content, Alignment alignment) const {
  return View(std::make_shared<WrapperNode>(
      std::vector<View>{*this, content}, std::make_shared<SecondaryLayout>(alignment),
      [](Element& element, const ResolveContext&) { element.drawsLastChildFirst = true; }));
}

View View::overlay(const View& content, Alignment alignment) const {
  return View(std::make_shared<WrapperNode>(std::vector<View>{*this, content},
                                            std::make_shared<SecondaryLayout>(alignment), nullptr));
}

View View::zIndex(double value) const {
  return decorate(*this, [value](Element& element, const ResolveContext&) { element.zIndex = value; });
}

View View::opacity(double value) const {
  return decorate(*this, [value](Element& element, const ResolveContext& context) {
    const auto* previous = context.memory ? remembered(&context.memory->opacity, context.identity) : nullptr;
    element.opacity = Animated<double>::updated(previous, value, context.transaction.animation, context.host.now());
  });
}

View View::hidden() const {
  return decorate(*this, [](Element& element, const ResolveContext&) { element.hidden = true; });
}

View View::clipped() const {
  return decorate(*this, [](Element& element, const ResolveContext&) { element.clipped = true; });
}

View View::accessibilityHidden(bool hidden) const {
  return transformEnvironment([hidden](const EnvironmentValues& values) {
    return values.with(Env::accessibilityHidden, hidden || values[Env::accessibilityHidden]);
  });
}

View View::accessibilityLabel(const std::string& label) const {
  return decorate(*this,
                  [label](Element& element, const ResolveContext&) { element.accessibilityTraits().label = label; });
}

View View::accessibilityIdentifier(const std::string& identifier) const {
  return decorate(*this, [identifier](Element& element, const ResolveContext&) {
    element.accessibilityTraits().identifier = identifier;
  });
}

View View::accessibilityElement(AccessibilityChildBehavior) const {
  return decorate(
      *this, [](Element& element, const ResolveContext&) { element.accessibilityTraits().containsChildren = true; });
}

View View::disabled(bool disabled) const {
  return transformEnvironment([disabled](const EnvironmentValues& values) {
    return values.with(Env::isEnabled, !disabled && values[Env::isEnabled]);
  });
}

View View::onHover(std::function<void(bool)> action) const {
  return decorate(
      *this, [action](Element& element, const ResolveContext&) { element.accessibilityTraits().onHover = action; });
}

View View::contextMenu(std::vector<ContextMenuItem> items) const {
  return decorate(
      *this, [items](Element& element, const ResolveContext&) { element.accessibilityTraits().contextMenu = items; });
}

View View::id(const std::string& identifier) const {
  return adjust(*this, [identifier](const ResolveContext& context) { return context.child("#" + identifier); });
}

View View::transformEnvironment(std::function<EnvironmentValues(const EnvironmentValues&)> transform) const {
  return adjust(*this, [transform](const ResolveContext& context) {
    ResolveContext copy = context;
    copy.environment = transform(context.environment);
    return copy;
  });
}

View View::font(const Font& font) const { return environment(Env::font, font); }
View View::foregroundStyle(const Color& color) const { return environment(Env::foregroundStyle, color); }
View View::lineLimit(std::optional<int> lines) const { return environment(Env::lineLimit, lines); }
View View::multilineTextAlignment(TextAlignment alignment) const {
  return environment(Env::multilineTextAlignment, alignment);
}
View View::buttonStyle(ButtonStyle style) const { return environment(Env::buttonStyle, style); }
View View::toggleStyle(ToggleStyle style) const { return environment(Env::toggleStyle, style); }
View View::imageScale(ImageScale scale) const { return environment(Env::imageScale, scale); }
View View::tint(const Color& color) const { return environment(Env::accentColor, color); }

View View::preferenceValue(std::shared_ptr<AnyPreferenceKey> key, std::any value) const {
  return decorate(*this, [key, value](Element& element, const ResolveContext&) {
    element.preferences.push_back({key, value});
  });
}

View View::preferenceHandler(std::shared_ptr<AnyPreferenceKey> key,
                             std::function<void(const std::any&)> handler) const {
  return decorate(*this, [key, handler](Element& element, const ResolveContext&) {
    element.handlers.push_back({key, handler});
  });
}

View View::coordinateSpace(const std::string& name) const {
  return decorate(*this, [name](Element& element, const ResolveContext&) { element.coordinateSpaceName = name; });
}

View View::modifier(const ViewModifier& modifier) const { return modifier.body(*this); }

View View::transaction(std::function<void(Transaction&)> rule) const {
  return adjust(*this, [rule](const ResolveContext& context) {
    ResolveContext copy = context;
    rule(copy.transaction);
    auto rules = std::make_shared<TransactionRules>(context.rules ? *context.rules : TransactionRules{});
    rules->rules.push_back(rule);
    copy.rules = std::move(rules);
    return copy;
  });
}

View View::animationOnChange(std::optional<Animation> animation, std::any value,
                             std::function<bool(const std::any&, const std::any&)> equal) const {
  return adjust(*this, [animation, value, equal](const ResolveContext& context) {
    ResolveContext copy = context;
    auto& remembered = context.host.animationValues[context.identity + "@"];
    const bool changed = remembered.has_value() && !equal(remembered, value);
    remembered = value;
    if (changed && !context.transaction.disablesAnimations) copy.transaction.animation = animation;
    return copy;
  });
}

}  // namespace quorbelui::platform::ui
