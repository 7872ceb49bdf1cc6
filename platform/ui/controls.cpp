// Buttons, toggles, sliders, text and secure fields and scroll views, built
// from labels, control glyphs and layouts. Each marks its element with the
// control it is, its value and its setters.

#include "platform/ui/internal/scroll_layout.hpp"
#include "platform/ui/internal/text_editing.hpp"
#include "platform/ui/internal/view_nodes.hpp"
#include "platform/ui/view.hpp"

namespace quorbelui::platform::ui {
namespace {

constexpr double kBorderedHorizontalInset = 8;
constexpr double kBorderedVerticalInset = 3;
constexpr double kBorderedCornerRadius = 5;
constexpr double kBorderedFillOpacity = 0.25;
constexpr double kToggleSpacing = 8;
constexpr double kCheckboxSpacing = 6;

View styledButton(const View& label) {
  return DynamicView([label](ViewContext& context) -> View {
    if (context.environment(Env::buttonStyle) == ButtonStyle::plain) return label;
    return label
        .padding(EdgeInsets{kBorderedVerticalInset, kBorderedHorizontalInset, kBorderedVerticalInset,
                            kBorderedHorizontalInset})
        .background(RoundedRectangle(kBorderedCornerRadius).fill(Color::gray().opacity(kBorderedFillOpacity)));
  });
}

View controlGlyph(ControlGlyph glyph) {
  return leaf([glyph](const ResolveContext& context) {
    return std::make_unique<ControlGlyphElement>(context.host, context.identity, context.environment, glyph);
  });
}

View textField(const std::string& placeholder, Binding<std::string> text, ControlKind kind) {
  return leaf([placeholder, text, kind](const ResolveContext& context) {
    const std::string current = text.get();
    auto element =
        std::make_unique<TextFieldElement>(context.host, context.identity, context.environment,
                                           kind == ControlKind::secureField ? bullets(current) : current, placeholder);
    AccessibilityTraits& traits = element->accessibilityTraits();
    traits.control = kind;
    traits.placeholder = placeholder;
    traits.text = [text] { return text.get(); };
    traits.setText = [text](std::string value) { text.set(std::move(value)); };
    return element;
  });
}

}  // namespace

Button::Button(const std::string& title, std::function<void()> action) : Button(Text(title), std::move(action)) {}

Button::Button(const View& label, std::function<void()> action)
    : View(decorate(styledButton(label), [action](Element& element, const ResolveContext&) {
        element.action = action;
        element.accessibilityTraits().control = ControlKind::button;
      })) {}

Toggle::Toggle(const std::string& title, Binding<bool> isOn)
    : View(decorate(
          DynamicView([title, isOn](ViewContext& context) -> View {
            const bool on = isOn.get();
            if (context.environment(Env::toggleStyle) == ToggleStyle::switchStyle) {
              return HStack(VerticalAlignment::center, kToggleSpacing,
                            {Text(title), controlGlyph(on ? ControlGlyph::switchOn : ControlGlyph::switchOff)});
            }
            return HStack(VerticalAlignment::center, kCheckboxSpacing,
                          {controlGlyph(on ? ControlGlyph::checkboxOn : ControlGlyph::checkboxOff), Text(title)});
          }),
          [isOn](Element& element, const ResolveContext& context) {
            element.action = [isOn] { isOn.set(!isOn.get()); };
            AccessibilityTraits& traits = element.accessibilityTraits();
            traits.control = ControlKind::toggle;
            traits.isOn = isOn.get();
            traits.switchStyle = context.environment[Env::toggleStyle] == ToggleStyle::switchStyle;
          })) {}

Slider::Slider(Binding<double> value, double minimum, double maximum)
    : View(leaf([value, minimum, maximum](const ResolveContext& context) {
        const double span = maximum - minimum;
        const double current = value.get();
        const double fraction = span > 0 ? (current - minimum) / span : 0;
        auto element = std::make_unique<SliderElement>(context.host, context.identity, context.environment, fraction);
        AccessibilityTraits& traits = element->accessibilityTraits();
        traits.control = ControlKind::slider;
        traits.value = current;
        traits.minimum = minimum;
        traits.maximum = maximum;
        traits.setValue = [value](double next) { value.set(next); };
        return element;
      })) {}

TextField::TextField(const std::string& placeholder, Binding<std::string> text)
    : View(textField(placeholder, std::move(text), ControlKind::textField)) {}

SecureField::SecureField(const std::string& placeholder, Binding<std::string> text)
    : View(textField(placeholder, std::move(text), ControlKind::secureField)) {}

ScrollView::ScrollView(const View& content)
    : View(DynamicView([content](ViewContext& context) -> View {
        const State<double> offset = context.state(0.0);
        return wrap(content, std::make_shared<ScrollLayout>(offset.value()),
                    [offset](Element& element, const ResolveContext&) {
                      element.clipped = true;
                      AccessibilityTraits& traits = element.accessibilityTraits();
                      traits.control = ControlKind::scrollView;
                      traits.value = offset.value();
                      traits.setValue = [offset](double next) { offset.set(next); };
                    });
      })) {}

}  // namespace quorbelui::platform::ui
