#include "platform/ui/view.hpp"

#include "platform/ui/internal/builtin_layouts.hpp"
#include "platform/ui/internal/dynamic_element.hpp"
#include "platform/ui/internal/host_core.hpp"
#include "platform/ui/internal/leaf_elements.hpp"

namespace quorbelui::platform::ui {
namespace {

// Identity suffix of the content inside a wrapping modifier.
constexpr const char* wrapped = "'";

class EmptyNode : public ViewNode {
 public:
  void resolveInto(const ResolveContext&, std::vector<std::unique_ptr<Element>>&) const override {}
  std::unique_ptr<Element> resolve(const ResolveContext& context) const override {
    return resolveSingle(View(std::make_shared<EmptyNode>()), context);
  }
};

class GroupNode : public ViewNode {
 public:
  explicit GroupNode(std::vector<View> children) : children_(std::move(children)) {}
  void resolveInto(const ResolveContext& context, std::vector<std::unique_ptr<Element>>& out) const override {
    for (auto& element : resolveChildren(children_, context)) out.push_back(std::move(element));
  }
  std::unique_ptr<Element> resolve(const ResolveContext& context) const override {
    return resolveSingle(View(std::make_shared<GroupNode>(children_)), context);
  }

 private:
  std::vector<View> children_;
};

class ConditionalNode : public ViewNode {
 public:
  ConditionalNode(bool condition, View then, View otherwise)
      : condition_(condition), then_(std::move(then)), otherwise_(std::move(otherwise)) {}
  void resolveInto(const ResolveContext& context, std::vector<std::unique_ptr<Element>>& out) const override {
    (condition_ ? then_ : otherwise_).node()->resolveInto(context.child(condition_ ? "?1" : "?0"), out);
  }
  std::unique_ptr<Element> resolve(const ResolveContext& context) const override {
    return resolveSingle(condition_ ? then_ : otherwise_, context.child(condition_ ? "?1" : "?0"));
  }

 private:
  bool condition_;
  View then_;
  View otherwise_;
};

// A node that changes the context for its content and adds no element.
class ContextNode : public ViewNode {
 public:
  ContextNode(View content, std::function<ResolveContext(const ResolveContext&)> adjust)
      : content_(std::move(content)), adjust_(std::move(adjust)) {}
  void resolveInto(const ResolveContext& context, std::vector<std::unique_ptr<Element>>& out) const override {
    content_.node()->resolveInto(adjust_(context), out);
  }
  std::unique_ptr<Element> resolve(const ResolveContext& context) const override { return resolveSingle(content_, adjust_(context)); }

 private:
  View content_;
  std::function<ResolveContext(const ResolveContext&)> adjust_;
};

// A node that wraps its content in a layout element and decorates that element.
class WrapperNode : public ViewNode {
 public:
  using Decorate = std::function<void(Element&, const ResolveContext&)>;
  WrapperNode(std::vector<View> content, std::shared_ptr<const Layout> layout, Decorate decorate)
      : content_(std::move(content)), layout_(std::move(layout)), decorate_(std::move(decorate)) {}
  std::unique_ptr<Element> resolve(const ResolveContext& context) const override {
    auto element = std::make_unique<LayoutElement>(context.host, context.identity, context.environment, layout_);
    for (std::size_t i = 0; i < content_.size(); ++i) {
      element->adopt(resolveSingle(content_[i], context.child(i == 0 ? wrapped : "+" + std::to_string(i))));
    }
    if (decorate_) decorate_(*element, context);
    return element;
  }

 private:
  std::vector<View> content_;
  std::shared_ptr<const Layout> layout_;
  Decorate decorate_;
};

class ContainerNode : public ViewNode {
 public:
  ContainerNode(std::shared_ptr<const Layout> layout, std::vector<View> children)
      : layout_(std::move(layout)), children_(std::move(children)) {}
  std::unique_ptr<Element> resolve(const ResolveContext& context) const override {
    auto element = std::make_unique<LayoutElement>(context.host, context.identity, context.environment, layout_);
    for (auto& child : resolveChildren(children_, context)) element->adopt(std::move(child));
    return element;
  }

 private:
  std::shared_ptr<const Layout> layout_;
  std::vector<View> children_;
};

class LeafNode : public ViewNode {
 public:
  using Make = std::function<std::unique_ptr<Element>(const ResolveContext&)>;
  explicit LeafNode(Make make) : make_(std::move(make)) {}
  std::unique_ptr<Element> resolve(const ResolveContext& context) const override { return make_(context); }

 private:
  Make make_;
};

class DynamicNode : public ViewNode {
 public:
  explicit DynamicNode(std::function<View(ViewContext&)> body) : body_(std::move(body)) {}
  std::unique_ptr<Element> resolve(const ResolveContext& context) const override {
    auto element = std::make_unique<DynamicElement>(context, body_);
    element->evaluate(context.transaction, context.memory);
    return element;
  }

 private:
  std::function<View(ViewContext&)> body_;
};

class GeometryReaderNode : public ViewNode {
 public:
  explicit GeometryReaderNode(std::function<View(const GeometryProxy&)> content) : content_(std::move(content)) {}
  std::unique_ptr<Element> resolve(const ResolveContext& context) const override {
    return std::make_unique<GeometryReaderElement>(context, content_);
  }

 private:
  std::function<View(const GeometryProxy&)> content_;
};

template <typename T>
const T* remembered(const std::unordered_map<std::string, T>* table, const std::string& identity) {
  if (table == nullptr) return nullptr;
  auto found = table->find(identity);
  return found == table->end() ? nullptr : &found->second;
}

View wrap(const View& content, std::shared_ptr<const Layout> layout, WrapperNode::Decorate decorate = nullptr) {
  return View(std::make_shared<WrapperNode>(std::vector<View>{content}, std::move(layout), std::move(decorate)));
}

View decorate(const View& content, WrapperNode::Decorate decorate) { return wrap(content, passThroughLayout(), std::move(decorate)); }

View adjust(const View& content, std::function<ResolveContext(const ResolveContext&)> change) {
  return View(std::make_shared<ContextNode>(content, std::move(change)));
}

View leaf(LeafNode::Make make) { return View(std::make_shared<LeafNode>(std::move(make))); }

View shapeView(ShapeKind kind, double radius, std::optional<Color> color) {
  return leaf([kind, radius, color](const ResolveContext& context) {
    auto element = std::make_unique<ShapeElement>(context.host, context.identity, context.environment, kind, radius);
    const ResolvedColor target = resolveColor(color.value_or(context.environment[Env::foregroundStyle]), context.environment);
    const auto* previous = context.memory ? remembered(&context.memory->fill, context.identity) : nullptr;
    element->fill = Animated<ResolvedColor>::updated(previous, target, context.transaction.animation, context.host.now());
    return element;
  });
}

}  // namespace

View::View() : node_(std::make_shared<EmptyNode>()) {}

View View::frame(std::optional<double> width, std::optional<double> height, Alignment alignment) const {
  return wrap(*this, std::make_shared<FixedFrameLayout>(width, height, alignment));
}

View View::frame(const FlexibleFrame& bounds) const { return wrap(*this, std::make_shared<FlexibleFrameLayout>(bounds)); }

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
  return View(std::make_shared<WrapperNode>(std::vector<View>{*this, content}, std::make_shared<SecondaryLayout>(alignment),
                                            [](Element& element, const ResolveContext&) { element.drawsLastChildFirst = true; }));
}

View View::overlay(const View& content, Alignment alignment) const {
  return View(std::make_shared<WrapperNode>(std::vector<View>{*this, content}, std::make_shared<SecondaryLayout>(alignment), nullptr));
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
View View::multilineTextAlignment(TextAlignment alignment) const { return environment(Env::multilineTextAlignment, alignment); }
View View::buttonStyle(ButtonStyle style) const { return environment(Env::buttonStyle, style); }
View View::toggleStyle(ToggleStyle style) const { return environment(Env::toggleStyle, style); }
View View::imageScale(ImageScale scale) const { return environment(Env::imageScale, scale); }
View View::tint(const Color& color) const { return environment(Env::accentColor, color); }

View View::preferenceValue(std::shared_ptr<AnyPreferenceKey> key, std::any value) const {
  return decorate(*this, [key, value](Element& element, const ResolveContext&) { element.preferences.push_back({key, value}); });
}

View View::preferenceHandler(std::shared_ptr<AnyPreferenceKey> key, std::function<void(const std::any&)> handler) const {
  return decorate(*this, [key, handler](Element& element, const ResolveContext&) { element.handlers.push_back({key, handler}); });
}

View View::coordinateSpace(const std::string& name) const {
  return decorate(*this, [name](Element& element, const ResolveContext&) { element.coordinateSpaceName = name; });
}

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

Text::Text(std::string content)
    : View(leaf([content = std::move(content)](const ResolveContext& context) {
        return std::make_unique<TextElement>(context.host, context.identity, context.environment, content);
      })) {}

ColorView::ColorView(const Color& color) : View(shapeView(ShapeKind::rectangle, 0, color)) {}

Shape::Shape(Kind kind, double cornerRadius)
    : View(shapeView(static_cast<ShapeKind>(kind), cornerRadius, std::nullopt)), kind_(kind), cornerRadius_(cornerRadius) {}

View Shape::fill(const Color& color) const { return shapeView(static_cast<ShapeKind>(kind_), cornerRadius_, color); }

Image::Image(const std::string& name)
    : View(leaf([name](const ResolveContext& context) {
        return std::make_unique<SymbolElement>(context.host, context.identity, context.environment, name);
      })) {}

Image Image::systemName(const std::string& name) { return Image(name); }

namespace {

constexpr double borderedHorizontalInset = 8;
constexpr double borderedVerticalInset = 3;
constexpr double borderedCornerRadius = 5;
constexpr double toggleSpacing = 8;
constexpr double checkboxSpacing = 6;

View styledButton(const View& label) {
  return DynamicView([label](ViewContext& context) -> View {
    if (context.environment(Env::buttonStyle) == ButtonStyle::plain) return label;
    return label.padding(EdgeInsets{borderedVerticalInset, borderedHorizontalInset, borderedVerticalInset, borderedHorizontalInset})
        .background(RoundedRectangle(borderedCornerRadius).fill(Color(SystemColor::controlBackground)));
  });
}

View controlGlyph(ControlGlyph glyph) {
  return leaf([glyph](const ResolveContext& context) {
    return std::make_unique<ControlGlyphElement>(context.host, context.identity, context.environment, glyph);
  });
}

}  // namespace

Button::Button(const std::string& title, std::function<void()> action) : Button(Text(title), std::move(action)) {}

Button::Button(const View& label, std::function<void()> action)
    : View(decorate(styledButton(label), [action](Element& element, const ResolveContext&) { element.action = action; })) {}

Toggle::Toggle(const std::string& title, Binding<bool> isOn)
    : View(decorate(DynamicView([title, isOn](ViewContext& context) -> View {
        const bool on = isOn.get();
        if (context.environment(Env::toggleStyle) == ToggleStyle::switchStyle) {
          return HStack(VerticalAlignment::center, toggleSpacing,
                        {Text(title), controlGlyph(on ? ControlGlyph::switchOn : ControlGlyph::switchOff)});
        }
        return HStack(VerticalAlignment::center, checkboxSpacing,
                      {controlGlyph(on ? ControlGlyph::checkboxOn : ControlGlyph::checkboxOff), Text(title)});
      }),
                    [isOn](Element& element, const ResolveContext&) { element.action = [isOn] { isOn.set(!isOn.get()); }; })) {}

Slider::Slider(Binding<double> value, double minimum, double maximum)
    : View(leaf([value, minimum, maximum](const ResolveContext& context) {
        const double span = maximum - minimum;
        const double fraction = span > 0 ? (value.get() - minimum) / span : 0;
        return std::make_unique<SliderElement>(context.host, context.identity, context.environment, fraction);
      })) {}

TextField::TextField(const std::string& placeholder, Binding<std::string> text)
    : View(leaf([placeholder, text](const ResolveContext& context) {
        return std::make_unique<TextFieldElement>(context.host, context.identity, context.environment, text.get(), placeholder);
      })) {}

VStack::VStack(HorizontalAlignment alignment, std::optional<double> spacing, std::vector<View> children)
    : View(std::make_shared<ContainerNode>(
          std::make_shared<StackLayout>(Axis::vertical, alignment, VerticalAlignment::center, spacing.value_or(defaultStackSpacing)),
          std::move(children))) {}

HStack::HStack(VerticalAlignment alignment, std::optional<double> spacing, std::vector<View> children)
    : View(std::make_shared<ContainerNode>(
          std::make_shared<StackLayout>(Axis::horizontal, HorizontalAlignment::center, alignment, spacing.value_or(defaultStackSpacing)),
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

DynamicView::DynamicView(std::function<View(ViewContext&)> body) : View(std::make_shared<DynamicNode>(std::move(body))) {}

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
